#include "core/strutil.h"

#include <limits>

namespace core {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Blanks and control characters, as the class library's Trim removes them.
QStringView trimControl(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

}  // namespace

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

int ParseInt(const QString& text)
{
    const QStringView s = trimControl(text);
    qsizetype end = 0;
    while (end < s.size() && (isDigit(s[end]) || (end == 0 && s[end] == u'-')))
        ++end;
    const QStringView digits = s.left(end);
    if (digits.isEmpty() || digits == u"-")
        return 0;
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return value;
}

}  // namespace core
