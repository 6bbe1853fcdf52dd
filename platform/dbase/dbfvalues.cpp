/*
 * Converts between a record's column bytes and typed values. Reading goes through decodeField,
 * expressionValue and appendPaddedText. They share trimmedRight, an ASCII shortcut taken before
 * the table's code page, a fast number parser with a general fallback, and the eight-digit date
 * parser. Writing goes through encodeField, which builds the column's bytes in full and copies
 * them into the record only at its end, so any DbfError it throws leaves the record unchanged.
 * Memo columns hold a right-aligned decimal block number, read by memoBlock and written by
 * setMemoBlock.
 */
#include "platform/dbase/dbfvalues.h"

#include "platform/dbase/dbferror.h"

#include <QDate>
#include <QtAlgorithms>

#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Space and zero byte both count as blank padding, in trimming and in the blank checks alike.
bool isBlankByte(char c)
{
    return c == ' ' || c == '\0';
}

QByteArrayView trimmed(QByteArrayView b)
{
    // Both ends: the fast right trim runs first, then leading blanks are skipped one by one.
    b = trimmedRight(b);
    qsizetype i = 0;
    while (i < b.size() && isBlankByte(b[i]))
        ++i;
    return b.sliced(i);
}

// Tests eight bytes per step against the high bit of every byte; an empty view counts as ASCII.
bool isAscii(QByteArrayView bytes)
{
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

QString decodeText(CodePage page, QByteArrayView bytes)
{
    // Empty bytes give a null QString.
    if (bytes.isEmpty())
        return QString();
    // Plain ASCII is the same in every page the engine reads: skip the table look-up.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decode(page, bytes);
}

// Reads YYYYMMDD from exactly eight digit bytes; a blank column fails on its first space. QDate
// rejects impossible parts itself, so "00000000" or a month of 13 gives an invalid date.
QDate parseDate(QByteArrayView b)
{
    if (b.size() != 8)
        return {};
    int v[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    int pos = 0;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < widths[k]; ++i, ++pos) {
            if (b[pos] < '0' || b[pos] > '9')
                return {};
            v[k] = v[k] * 10 + (b[pos] - '0');
        }
    return QDate(v[0], v[1], v[2]);
}

std::optional<double> parseNumber(QByteArrayView b)
{
    // Blanks on both sides are dropped first; an all-blank column gives nullopt.
    b = trimmed(b);
    if (b.isEmpty())
        return std::nullopt;
    // The common forms ("-123", "45.60") without the general parser: digits, one point, a sign.
    {
        qsizetype i = 0;
        const bool negative = b[0] == '-';
        if (negative || b[0] == '+')
            ++i;
        quint64 mantissa = 0;
        int digits = 0, decimals = -1;
        // A lone sign leaves plain false, so it falls through to the general parser, which rejects
        // it.
        bool plain = i < b.size();
        // For "-45.60" the sign is skipped, the mantissa becomes 4560 with four digits and
        // decimals 2, and the result is -(4560 / 100) = -45.6. A second point or any other
        // character ends the fast path.
        for (; i < b.size() && plain; ++i) {
            const char c = b[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + quint64(c - '0');
                ++digits;
                if (decimals >= 0)
                    ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                plain = false;
            }
        }
        // Up to 15 digits the mantissa and the power of ten are exact doubles; beyond, the mantissa
        // may round before the division and the result differ from the text's nearest double.
        if (plain && digits > 0 && digits <= 15) {
            // decimals never exceeds digits, so the index reaches kPowers[15] at most.
            static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            // Both operands are exact, so one division rounds as the decimal text would.
            const double v = decimals > 0 ? double(mantissa) / kPowers[decimals] : double(mantissa);
            return negative ? -v : v;
        }
    }
    // Exponents, longer mantissas and other forms go to the general parser; infinities and NaN
    // read as no value.
    bool ok = false;
    const double d = QByteArray::fromRawData(b.data(), b.size()).toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;  // a number too wide for its column is stored as asterisks
    return d;
}

DbfError encodingError(const DbfLayout& l, const DbfField& f, const CodePageError& e)
{
    // The message names the column, so the caller can tell which value could not be encoded.
    return DbfError(DbfError::Kind::Encoding, l.fileName,
                    QStringLiteral("%1 (column %2)").arg(QString::fromStdString(e.what()), f.name));
}

DbfError invalid(const DbfLayout& l, const QString& why)
{
    return DbfError(DbfError::Kind::Invalid, l.fileName, why);
}

// Cut at a character boundary: whole UTF-8 sequences only.
QByteArray cutToWidth(QByteArray bytes, int width, CodePage page)
{
    // A text that already fits is returned as it is.
    if (bytes.size() <= width)
        return bytes;
    qsizetype n = width;
    // Only UTF-8 needs this; other pages cut at the byte. bytes[n] exists because n equals width,
    // which is below size. Example: width 5 and "abcd" followed by the two bytes of é: bytes[5] is
    // a continuation byte, so n backs to 4 and the whole é is dropped.
    if (page == CodePage::Utf8)
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    bytes.truncate(n);
    return bytes;
}

QByteArray formatNumber(const DbfLayout& l, const DbfField& f, double v)
{
    // Infinity and NaN have no digits to write.
    if (!std::isfinite(v))
        throw invalid(l, QStringLiteral("Column %1 cannot hold that number.").arg(f.name));
    QByteArray s = QByteArray::number(v, 'f', f.decimals);
    // A minus followed only by zeros and at most one point is a negative zero: for "-0.00" (size
    // 5), three zeros plus the point make 4 = 5 - 1.
    if (s.startsWith('-') && s.count('0') + (s.contains('.') ? 1 : 0) == s.size() - 1)
        s.remove(0, 1);  // no negative zero
    // The width is checked after that minus is gone, so -0.00 fits a width of 4.
    if (s.size() > f.width)
        throw invalid(l, QStringLiteral("The number %1 is too wide for column %2 (%3.%4).")
                             .arg(QString::fromLatin1(s), f.name)
                             .arg(f.width)
                             .arg(f.decimals));
    // Numbers stand right-aligned, padded with spaces on the left.
    return s.rightJustified(f.width, ' ');
}

}  // namespace

QByteArrayView trimmedRight(QByteArrayView b)
{
    qsizetype n = b.size();
    // Blank columns are common and wide: skip thirty-two, then eight blanks at a time.
    constexpr quint64 kBlanks = 0x2020202020202020ull;
    // This loop skips runs of spaces only: the XOR is zero only when all 32 bytes are spaces. Zero
    // bytes are left to the next loop.
    while (n >= 32) {
        quint64 w[4];
        memcpy(w, b.data() + n - 32, 32);
        if (((w[0] ^ kBlanks) | (w[1] ^ kBlanks) | (w[2] ^ kBlanks) | (w[3] ^ kBlanks)) != 0)
            break;
        n -= 32;
    }
    // Then eight bytes at a time, blanks being spaces or zero bytes: clearing bit 5 leaves those two
    // zero and no other, and the last byte that stays non-zero ends the text.
    constexpr quint64 kNotBit5 = 0xDFDFDFDFDFDFDFDFull;
    constexpr quint64 kLow7 = 0x7F7F7F7F7F7F7F7Full;
    while (n >= 8) {
        quint64 word;
        memcpy(&word, b.data() + n - 8, 8);
        const quint64 kept = word & kNotBit5;
        if (kept != 0) {
            // In each byte, adding 0x7F to the low seven bits carries into bit 7 when any of them
            // is set, and OR with kept covers bit 7 itself, so bit 7 flags each non-blank byte.
            // With a little-endian load the highest flag is the last such byte: for "ab" and six
            // spaces the flags sit at bits 7 and 15, 63 - 48 = 15, and 15 / 8 + 1 = 2 bytes are
            // kept.
            const quint64 nonBlank = (((kept & kLow7) + kLow7) | kept) & ~kLow7;
            return b.first(n - 8 + (63 - qCountLeadingZeroBits(nonBlank)) / 8 + 1);
        }
        n -= 8;
    }
    // Reached when fewer than eight bytes remain or every word was blank.
    while (n > 0 && isBlankByte(b[n - 1]))
        --n;
    return b.first(n);
}

bool fieldIsBlank(const DbfField& f, const char* record)
{
    // A zero-width column counts as blank.
    for (char c : fieldBytes(f, record))
        if (!isBlankByte(c))
            return false;
    return true;
}

quint32 memoBlock(const DbfLayout& layout, const DbfField& f, const char* record)
{
    const char* b = record + f.offset;
    const char* const end = b + f.width;
    // Pointers are right-aligned: skip the leading blanks eight at a time (a blank, space or zero
    // byte, is zero once bit 5 is cleared).
    for (quint64 word; end - b >= 8; b += 8) {
        memcpy(&word, b, 8);
        if (const quint64 kept = word & 0xDFDFDFDFDFDFDFDFull) {
            b += qCountTrailingZeroBits(kept) / 8;
            break;
        }
    }
    while (b < end && isBlankByte(*b))
        ++b;
    // A column of only blanks leaves v at 0, which means no memo.
    quint64 v = 0;
    // Up to nineteen digits cannot overflow; wider (foreign) columns check as they go.
    if (f.width <= 19)
        for (; b < end && uchar(*b - '0') < 10; ++b)
            v = v * 10 + quint64(*b - '0');
    else
        for (; b < end && uchar(*b - '0') < 10 && v <= 0xFFFFFFFFu; ++b)
            v = v * 10 + quint64(*b - '0');
    // Trailing blanks are allowed. Any other byte left before end, such as the 3 in "12 3", fails
    // the check below.
    while (b < end && isBlankByte(*b))
        ++b;
    if (b != end || v > 0xFFFFFFFFu)
        throw DbfError(DbfError::Kind::Damaged, layout.fileName,
                       QStringLiteral("Column %1 holds an invalid memo pointer.").arg(f.name));
    return quint32(v);
}

void setMemoBlock(const DbfField& f, char* record, quint32 block)
{
    // Block 0 means no memo and is written as an all-blank column, the form memoBlock reads back
    // as 0.
    const QByteArray s = block == 0 ? QByteArray(f.width, ' ') : QByteArray::number(block).rightJustified(f.width, ' ');
    memcpy(record + f.offset, s.constData(), size_t(f.width));
}

QVariant decodeField(const DbfLayout& layout, int field, const char* record)
{
    const DbfField& f = layout.fields[field];
    const QByteArrayView b = fieldBytes(f, record);
    switch (f.type) {
    // Trailing blanks go first; an empty column becomes a null QString.
    case DbfFieldType::Character: return decodeText(layout.codePage, trimmedRight(b));
    case DbfFieldType::Numeric:
    case DbfFieldType::Float: {
        const auto d = parseNumber(b);
        if (!d)
            return {};
        // Whole-number columns give qlonglong while the magnitude stays below 1e18, inside its
        // range; other values stay double. A column that does not parse, whether blank or
        // asterisks, gives a null QVariant.
        if (f.decimals == 0 && std::abs(*d) < 1e18)
            return QVariant(qlonglong(*d));
        return QVariant(*d);
    }
    case DbfFieldType::Logical:
        // Only the first byte counts. Any byte other than these letters, such as ? or a space,
        // reads as unknown, a null QVariant.
        switch (b[0]) {
        case 'T': case 't': case 'Y': case 'y': return true;
        case 'F': case 'f': case 'N': case 'n': return false;
        default: return {};
        }
    case DbfFieldType::Date: {
        const QDate d = parseDate(b);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    default: return {};
    }
}

QVariant decodeMemo(const DbfLayout& layout, const DbfField& f, QByteArrayView bytes)
{
    // Only M columns are text in the table's page; B and G memos stay raw bytes.
    if (f.type == DbfFieldType::Memo)
        return decodeText(layout.codePage, bytes);
    return bytes.toByteArray();
}

DbfValue expressionValue(const DbfLayout& layout, int field, const char* record)
{
    const DbfField& f = layout.fields[field];
    DbfValue v;
    switch (f.type) {
    case DbfFieldType::Character: {
        v.text = decodeText(layout.codePage, trimmedRight(fieldBytes(f, record)));
        // A decoded text can have fewer characters than the column has bytes, as with multi-byte
        // UTF-8, and trimming removed the blanks. Padding with spaces to f.width restores a
        // fixed-width key; wider texts are left as they are.
        if (v.text.size() < f.width)
            v.text.resize(f.width, QLatin1Char(' '));
        break;
    }
    case DbfFieldType::Numeric:
    case DbfFieldType::Float:
        v.type = DbfValueType::Numeric;
        // A blank or unreadable number compares as 0.
        v.number = parseNumber(fieldBytes(f, record)).value_or(0);
        break;
    case DbfFieldType::Date: {
        v.type = DbfValueType::Date;
        const QDate d = parseDate(fieldBytes(f, record));
        // Dates compare as Julian day numbers; a blank or invalid date is 0.
        v.number = d.isValid() ? double(d.toJulianDay()) : 0;
        break;
    }
    case DbfFieldType::Logical: {
        v.type = DbfValueType::Logical;
        const char c = record[f.offset];
        // Only T, t, Y and y are true. F, N, a blank or ? are all false here, where decodeField
        // would give null for a blank or ?.
        v.logical = c == 'T' || c == 't' || c == 'Y' || c == 'y';
        break;
    }
    default: break;
    }
    return v;
}

void appendPaddedText(const DbfLayout& layout, const DbfField& f, const char* record, QString& out)
{
    const QByteArrayView bytes = trimmedRight(fieldBytes(f, record));
    const qsizetype start = out.size();
    // ASCII bytes are widened straight into the grown buffer with no converter; anything else goes
    // through the page's decode.
    if (isAscii(bytes)) {
        out.resize(start + bytes.size());
        char16_t* to = reinterpret_cast<char16_t*>(out.data()) + start;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            to[i] = char16_t(uchar(bytes[i]));
    } else {
        out += decode(layout.codePage, bytes);
    }
    const qsizetype written = out.size() - start;
    // The padding is counted in characters from start, matching expressionValue.
    if (written < f.width)
        out.resize(start + f.width, QLatin1Char(' '));
}

QByteArray encodeText(const DbfLayout& layout, const DbfField& f, const QString& text)
{
    // Only CodePageError becomes DbfError(Encoding); other exceptions pass through.
    try {
        return encode(layout.codePage, text);
    } catch (const CodePageError& e) {
        throw encodingError(layout, f, e);
    }
}

void encodeField(const DbfLayout& layout, int field, const QVariant& value, char* record, QByteArray* memo)
{
    const DbfField& f = layout.fields[field];
    // Memo columns set only *memo; this function does not touch the record for them. A null value
    // gives empty bytes, meaning no memo.
    if (f.isMemo()) {
        if (value.isNull())
            *memo = QByteArray();
        else if (f.type == DbfFieldType::Memo)
            *memo = encodeText(layout, f, value.toString());
        else
            *memo = value.toByteArray();
        return;
    }
    QByteArray bytes;
    // A null value, or an empty string in a non-character column, writes blanks, the form
    // decodeField reads back as null.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()
                           && f.type != DbfFieldType::Character)) {
        bytes = QByteArray(f.width, ' ');
    } else {
        switch (f.type) {
        case DbfFieldType::Character:
            // The text is encoded first, then cut to width at a character boundary and padded with
            // spaces on the right, so it stands left-aligned.
            bytes = cutToWidth(encodeText(layout, f, value.toString()), f.width, layout.codePage)
                        .leftJustified(f.width, ' ');
            break;
        case DbfFieldType::Numeric:
        case DbfFieldType::Float: {
            bool ok = false;
            // Strings are trimmed and read with a point as the decimal separator; other types use
            // QVariant's own conversion.
            const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                  : value.toDouble(&ok);
            if (!ok)
                throw invalid(layout, QStringLiteral("\"%1\" is not a number (column %2).")
                                          .arg(value.toString(), f.name));
            bytes = formatNumber(layout, f, d);
            break;
        }
        // Any value that converts to true writes T, and every other value writes F.
        case DbfFieldType::Logical: bytes = value.toBool() ? "T" : "F"; break;
        case DbfFieldType::Date: {
            QDate d = value.toDate();
            // A string that QVariant cannot turn into a date is tried as yyyyMMdd, the column's
            // own layout.
            if (!d.isValid() && value.typeId() == QMetaType::QString)
                d = QDate::fromString(value.toString(), QStringLiteral("yyyyMMdd"));
            // The year range keeps the text at exactly eight digits.
            if (!d.isValid() || d.year() < 1 || d.year() > 9999)
                throw invalid(layout, QStringLiteral("\"%1\" is not a date (column %2).")
                                          .arg(value.toString(), f.name));
            bytes = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            break;
        }
        default: break;
        }
    }
    // This is the only write into the record, and every throw above comes before it.
    memcpy(record + f.offset, bytes.constData(), size_t(f.width));
}

}  // namespace platform
