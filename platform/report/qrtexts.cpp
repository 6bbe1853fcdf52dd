#include "platform/report/qrtexts.h"

namespace platform {

namespace {
TQRTexts& texts()
{
    static TQRTexts t;
    return t;
}
}  // namespace

const TQRTexts& reportTexts()
{
    return texts();
}

void setReportTexts(const TQRTexts& t)
{
    texts() = t;
}

QString formatReportText(QString text, std::initializer_list<QString> values)
{
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, v);
        from = at + v.size();
    }
    return text;
}

}  // namespace platform
