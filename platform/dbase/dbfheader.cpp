/*
 * Converts between the bytes of a .dbf header and a DbfLayout, checking columns in both
 * directions. New tables go through prepareFields and makeLayout, which upper-case names, validate
 * widths and assign record offsets. parseDbfHeader applies the same width rules to headers read
 * from disk and picks the code page from a .cpg, the language driver or a default. buildDbfHeader
 * writes a layout back at the positions parseDbfHeader reads. dbfHeaderStamp and the
 * change-counter helpers produce or patch only small slices of a header.
 */
#include "platform/dbase/dbfheader.h"

#include "platform/dbase/dbferror.h"

#include <QDate>
#include <QtEndian>

namespace platform {

namespace {

constexpr quint8 kNoMemo = 0x03;
constexpr quint8 kDbase4Memo = 0x8B;

bool readableVersion(quint8 v)
{
    // dBase III and IV/5 with or without memo; dBase 7 and FoxPro layouts differ and are refused.
    return v == 0x03 || v == 0x83 || v == 0x8B || v == 0x8E || v == 0x43 || v == 0x63 || v == 0xCB;
}

bool validWidth(const DbfField& f)
{
    switch (f.type) {
    case DbfFieldType::Character: return f.width >= 1 && f.width <= 254;
    case DbfFieldType::Numeric:
    case DbfFieldType::Float: return f.width >= 1 && f.width <= 20 && f.decimals >= 0 && f.decimals < f.width;
    case DbfFieldType::Logical: return f.width == 1;
    case DbfFieldType::Date: return f.width == 8;
    case DbfFieldType::Memo:
    case DbfFieldType::Blob:
    case DbfFieldType::General: return f.width == 10;
    }
    return false;
}

// Checks the raw type byte before it is cast to DbfFieldType, so an unknown letter never becomes
// an enum value.
bool knownType(char c)
{
    return QByteArrayView("CNFLDMBG").contains(c);
}

QString typeName(const DbfField& f)
{
    return QString(QLatin1Char(char(f.type)));
}

}  // namespace

bool DbfLayout::hasMemoFields() const
{
    return std::any_of(fields.begin(), fields.end(), [](const DbfField& f) { return f.isMemo(); });
}

int DbfLayout::fieldIndex(QStringView name) const
{
    // Trims and upper-cases the query the same way keys are stored, so " name " finds NAME; an
    // unknown name gives -1.
    return byName.value(name.trimmed().toString().toUpper(), -1);
}

void prepareFields(QList<DbfField>& fields, const QString& fileName)
{
    if (fields.isEmpty() || fields.size() > kDbfMaxFields)
        throw DbfError(DbfError::Kind::Invalid, fileName,
                       QStringLiteral("A table needs 1 to %1 columns.").arg(kDbfMaxFields));
    // Offsets start at 1 because the first byte of each record is the deletion flag.
    int offset = 1;
    QSet<QString> seen;
    for (auto& f : fields) {
        f.name = f.name.trimmed().toUpper();
        // After trimming and upper-casing, a name must be 1 to 10 ASCII letters, digits or
        // underscores and start with a letter. Upper-casing first makes the duplicate check
        // case-insensitive.
        const bool nameOk = !f.name.isEmpty() && f.name.size() <= 10 && f.name[0].isLetter()
                            && std::all_of(f.name.begin(), f.name.end(), [](QChar c) {
                                   return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
                               });
        if (!nameOk)
            throw DbfError(DbfError::Kind::Invalid, fileName,
                           QStringLiteral("Invalid column name \"%1\".").arg(f.name));
        if (seen.contains(f.name))
            throw DbfError(DbfError::Kind::Invalid, fileName,
                           QStringLiteral("Duplicate column name \"%1\".").arg(f.name));
        seen.insert(f.name);
        // Decimals are forced to 0 for non-number types before validation, so a stray value there
        // is not an error.
        if (!f.isNumber())
            f.decimals = 0;
        if (!validWidth(f))
            throw DbfError(DbfError::Kind::Invalid, fileName,
                           QStringLiteral("Invalid width %1.%2 of column %3 (type %4).")
                               .arg(f.width)
                               .arg(f.decimals)
                               .arg(f.name, typeName(f)));
        f.offset = offset;
        offset += f.width;
    }
    // The record length, flag byte included, must fit the header's 16-bit field.
    if (offset > 65535)
        throw DbfError(DbfError::Kind::Invalid, fileName, QStringLiteral("The record is too long."));
}

DbfLayout makeLayout(const QString& fileName, QList<DbfField> fields, CodePage page, bool productionIndex)
{
    // The columns arrive by value and are normalised in place before anything is stored.
    prepareFields(fields, fileName);
    DbfLayout l;
    l.fileName = fileName;
    l.fields = std::move(fields);
    l.codePage = page;
    l.languageDriver = languageDriverForCodePage(page);
    l.productionIndex = productionIndex;
    // The version byte depends only on whether any column is a memo type.
    l.version = l.hasMemoFields() ? kDbase4Memo : kNoMemo;
    // 32 bytes of file header, 32 per column descriptor and one terminator byte: 3 columns give 32
    // + 96 + 1 = 129.
    l.headerLength = 32 + 32 * int(l.fields.size()) + 1;
    // Starts at 1 for the flag byte, matching the offsets prepareFields assigned: columns of width
    // 10 and 8 give 19.
    l.recordLength = 1;
    for (int i = 0; i < l.fields.size(); ++i) {
        l.recordLength += l.fields[i].width;
        l.byName.insert(l.fields[i].name, i);
    }
    return l;
}

DbfLayout parseDbfHeader(QByteArrayView bytes, const QString& fileName, std::optional<CodePage> cpgPage,
                         quint32* recordCount)
{
    auto damaged = [&](const QString& why) { return DbfError(DbfError::Kind::Damaged, fileName, why); };
    // The fixed 32-byte part must be present before any byte of it is read.
    if (bytes.size() < 32)
        throw damaged(QStringLiteral("The table header is truncated."));
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    DbfLayout l;
    l.fileName = fileName;
    l.version = p[0];
    if (!readableVersion(l.version))
        throw damaged(QStringLiteral("Not a dBase table (version byte 0x%1).").arg(l.version, 2, 16, QLatin1Char('0')));
    *recordCount = qFromLittleEndian<quint32>(p + 4);
    l.headerLength = qFromLittleEndian<quint16>(p + 8);
    l.recordLength = qFromLittleEndian<quint16>(p + 10);
    l.productionIndex = p[28] != 0;
    l.languageDriver = p[29];
    // headerLength must cover the file header and a terminator and must lie within `bytes`, so the
    // descriptor loop below stays in range.
    if (l.headerLength < 33 || l.headerLength > bytes.size())
        throw damaged(QStringLiteral("The table header is truncated or its length is wrong."));
    if (l.recordLength < 2)
        throw damaged(QStringLiteral("The record length %1 is wrong.").arg(l.recordLength));

    int offset = 1;
    // Descriptors are read in 32-byte steps until the 0x0D terminator, or until the next one would
    // pass headerLength.
    for (int pos = 32; pos + 32 <= l.headerLength && p[pos] != 0x0D; pos += 32) {
        const uchar* d = p + pos;
        DbfField f;
        int n = 0;
        // The name ends at the first NUL byte or after 11 bytes.
        while (n < 11 && d[n] != 0)
            ++n;
        // The name's bytes as stored (Latin-1 keeps each byte), so a rewrite keeps them; look-ups
        // go through the upper-cased key.
        f.name = QString::fromLatin1(reinterpret_cast<const char*>(d), n);
        const QString key = f.name.trimmed().toUpper();
        if (!knownType(char(d[11])))
            throw damaged(QStringLiteral("Column %1 has an unknown type \"%2\".")
                              .arg(f.name, QString::fromLatin1(reinterpret_cast<const char*>(d + 11), 1)));
        f.type = DbfFieldType(d[11]);
        f.width = d[16];
        // Decimals are kept only for number types, as in prepareFields, so byte 17 of other
        // columns cannot fail validWidth.
        f.decimals = f.isNumber() ? d[17] : 0;
        // A name that trims to nothing is refused along with bad widths.
        if (key.isEmpty() || !validWidth(f))
            throw damaged(QStringLiteral("Column %1 has an invalid width %2.").arg(f.name).arg(f.width));
        if (l.byName.contains(key))
            throw damaged(QStringLiteral("Column %1 appears twice.").arg(f.name));
        f.offset = offset;
        offset += f.width;
        l.byName.insert(key, int(l.fields.size()));
        l.fields.append(f);
        // Checked after appending, so the 256th descriptor throws.
        if (l.fields.size() > kDbfMaxFields)
            throw damaged(QStringLiteral("The table has too many columns."));
    }
    if (l.fields.isEmpty())
        throw damaged(QStringLiteral("The table has no columns."));
    // The stored record length must equal 1 plus the column widths: stored 19 passes with widths
    // 10 and 8, but fails with 10 and 9.
    if (offset != l.recordLength)
        throw damaged(QStringLiteral("The record length %1 does not match the columns (%2).")
                          .arg(l.recordLength)
                          .arg(offset));
    // A .cpg page wins over the language driver byte. Driver 0 falls back to Cp852, and any other
    // driver without a known page is an error.
    if (cpgPage) {
        l.codePage = *cpgPage;
    } else if (l.languageDriver == 0) {
        l.codePage = CodePage::Cp852;  // no driver: the system's own default page
    } else {
        auto page = codePageForLanguageDriver(l.languageDriver);
        if (!page)
            throw damaged(QStringLiteral("The table's language driver 0x%1 is not supported.")
                              .arg(l.languageDriver, 2, 16, QLatin1Char('0')));
        l.codePage = *page;
    }
    return l;
}

QByteArray dbfHeaderStamp(const DbfLayout& layout, quint32 recordCount)
{
    QByteArray b(8, '\0');
    const QDate today = QDate::currentDate();
    b[0] = char(layout.version);
    // Year as years since 1900 in one byte, then month and day; the record count is little-endian
    // at byte 4.
    b[1] = char(today.year() - 1900);
    b[2] = char(today.month());
    b[3] = char(today.day());
    qToLittleEndian<quint32>(recordCount, b.data() + 4);
    return b;
}

DbfChangeCounters readChangeCounters(QByteArrayView header)
{
    // Two little-endian 32-bit values at bytes 16 and 20, so `header` must hold at least 24 bytes.
    return {qFromLittleEndian<quint32>(header.data() + kDbfCountersOffset),
            qFromLittleEndian<quint32>(header.data() + kDbfCountersOffset + 4)};
}

void writeChangeCounters(char* header, DbfChangeCounters counters)
{
    qToLittleEndian<quint32>(counters.changes, header + kDbfCountersOffset);
    qToLittleEndian<quint32>(counters.rewrites, header + kDbfCountersOffset + 4);
}

QByteArray buildDbfHeader(const DbfLayout& layout, quint32 recordCount)
{
    // Zero-filled, so reserved bytes start at 0, counters included, and each name is padded with
    // NUL bytes.
    QByteArray h(layout.headerLength, '\0');
    h.replace(0, 8, dbfHeaderStamp(layout, recordCount));
    qToLittleEndian<quint16>(quint16(layout.headerLength), h.data() + 8);
    qToLittleEndian<quint16>(quint16(layout.recordLength), h.data() + 10);
    h[28] = layout.productionIndex ? 1 : 0;
    h[29] = char(layout.languageDriver);
    int pos = 32;
    for (const auto& f : layout.fields) {
        const QByteArray name = f.name.toLatin1();
        // At most 10 name bytes are copied, leaving byte 10 as the NUL that parseDbfHeader's
        // 11-byte scan stops at.
        memcpy(h.data() + pos, name.constData(), size_t(std::min<qsizetype>(name.size(), 10)));
        h[pos + 11] = char(f.type);
        h[pos + 16] = char(f.width);
        h[pos + 17] = char(f.decimals);
        pos += 32;
    }
    // pos now follows the last descriptor; for a layout from makeLayout this is headerLength - 1.
    h[pos] = 0x0D;
    return h;
}

}  // namespace platform
