/*
 * Packs paragraph numbers and packaging codes into pairs of 32-bit message parameters and reads
 * them back the way the receiver does. A paragraph becomes one decimal number split at the
 * millions. A packaging code becomes a base-100 value times 10000 plus the year, split into 64-bit
 * halves.
 */
#include "core/messagepacking.h"

#include "core/strutil.h"

#include <QStringList>

namespace core {

std::optional<MessageParams> PackParagraph(const QString& paragraph)
{
    QString text = paragraph;
    const bool marked = text.endsWith(QLatin1Char('X'));
    if (marked)
        text.chop(1);
    const QStringList parts = text.split(QLatin1Char('.'));
    QString digits;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // An empty part, as in "7..2" or "7.", is rejected; only the first part may have more than
        // two digits.
        if (part.isEmpty() || (i > 0 && part.size() > 2))
            return std::nullopt;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        // For example, "7.5" gives "7" + "05" = "705".
        digits += i == 0 ? part : part.rightJustified(2, QLatin1Char('0'));
    }
    bool ok = false;
    // toInt fails above 2147483647, and the paragraph is then refused.
    const qint32 code = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    MessageParams params{code / 1000000, code % 1000000};
    if (marked)
        params.wParam = -params.wParam;
    return params;
}

QString UnpackParagraph(const MessageParams& params)
{
    const bool marked = params.wParam < 0;
    const qint32 high = marked ? -params.wParam : params.wParam;
    // Computed in 32 bits as the receiver always has, then widened.
    qint64 n = qint32(quint32(high) * 1000000u + quint32(params.lParam));
    QString paragraph;
    while (n > 0) {
        const QString part = QString::number(n % 100);
        paragraph = paragraph.isEmpty() ? part : part + QLatin1Char('.') + paragraph;
        n /= 100;
    }
    return marked ? paragraph + QLatin1Char('X') : paragraph;
}

QString Base100ToString(qint64 value)
{
    QString text;
    while (value > 0) {
        // Each base-100 digit becomes one character with that code, the most significant first.
        text.prepend(QChar(char16_t(value % 100)));
        value /= 100;
    }
    return text;
}

MessageParams PackPackaging(const QString& code, int year)
{
    // The year fills the four lowest decimal digits, so it reads back only when it is below 10000.
    const qint64 value = qint64(quint64(StrToBase100(code)) * 10000u + quint64(year));
    return {qint32(Int64Hi(value)), qint32(Int64Lo(value))};
}

PackagingTarget UnpackPackaging(const MessageParams& params)
{
    // Converting through quint32 first keeps a negative WParam from sign-extending into the upper
    // 32 bits.
    const qint64 value = qint64((quint64(quint32(params.wParam)) << 32) | quint32(params.lParam));
    return {ReceivedPackagingCode(Base100ToString(value / 10000)), int(value % 10000)};
}

QString ReceivedPackagingCode(QString code)
{
    if (code.startsWith(QLatin1Char('0')))
        code[0] = QLatin1Char('O');
    // For example, "31HA1" has "H" at index 2 and "A" from the list at index 3, so it becomes
    // "31HZ1".
    if (code.size() >= 4 && code[2] == QLatin1Char('H') && QStringView(u"ABCDFGHLMN").contains(code[3]))
        code[3] = QLatin1Char('Z');
    return code;
}

}  // namespace core
