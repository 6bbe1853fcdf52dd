/*
 * Reads the tag list of an .mdx index and builds a whole new .mdx from in-memory tags. readMdxTags
 * checks the file header and tag table in the first four 512-byte pages, then takes each tag's
 * name, key expression, FOR condition and flags from its header block. buildMdx writes those
 * header pages, then for each tag a header block followed by B-tree blocks built bottom-up from
 * the tag's sorted entries. keyBytes and mdxNumericKey turn stored key values into fixed-length
 * bytes. setMdxState and mdxState store and recover a record count and change counters in spare
 * header bytes, behind a four-byte mark.
 */
#include "platform/dbase/dbfmdx.h"

#include "platform/dbase/dbferror.h"
#include "platform/dbase/dbftagimpl.h"

#include <QDate>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr int kPage = 512;
constexpr int kBlock = 1024;
// Page numbers count 512-byte units, so each 1024-byte block spans 2 pages and block page numbers
// advance by 2.
constexpr int kPagesPerBlock = kBlock / kPage;
// The tag table starts at byte 544, with one 32-byte entry per tag.
constexpr int kTagTable = 544;
constexpr int kTagEntry = 32;
constexpr int kHeaderPages = 4;  // file header and tag table: 544 + 47 * 32 bytes
constexpr int kExprOffset = 24;
constexpr int kExprMax = 220;
constexpr int kForOffset = 762;

// Reads up to `max` bytes, or up to the first NUL, as Latin-1 and trims spaces; used for
// fixed-width name and expression fields.
QString cString(const char* p, int max)
{
    int n = 0;
    while (n < max && p[n] != 0)
        ++n;
    return QString::fromLatin1(p, n).trimmed();
}

void putDate(char* p)
{
    const QDate today = QDate::currentDate();
    p[0] = char(today.year() - 1900);
    p[1] = char(today.month());
    p[2] = char(today.day());
}

// Produces the on-disk key of the entry at `position` in sort order. order maps the position to a
// 1-based number (the same one written into leaf items), and that number minus one indexes keys.
// Numeric keys use mdxNumericKey and date keys an 8-byte little-endian double. Character keys are
// the text in the table's page, cut and space-padded to keyLength.
QByteArray keyBytes(const DbfTag& tag, int position, CodePage page, int keyLength)
{
    const DbfTag::Impl& m = tag.impl();
    const auto& stored = m.keys[size_t(m.order[size_t(position)] - 1)];
    switch (m.keyType) {
    case DbfKeyType::Numeric: return mdxNumericKey(stored.number);
    case DbfKeyType::Date: {
        QByteArray b(8, '\0');
        qToLittleEndian<double>(stored.number, b.data());
        return b;
    }
    case DbfKeyType::Character: break;
    }
    QByteArray b;
    try {
        b = encode(page, stored.text);
    } catch (const CodePageError&) {
        b = stored.text.toLatin1();  // unreachable: the text came from the table in its own page
    }
    // For UTF-8 the cut backs up over continuation bytes (10xxxxxx) so no character is split. A
    // 2-byte character that straddles keyLength is dropped whole, and padding fills the gap.
    if (b.size() > keyLength) {
        qsizetype n = keyLength;
        if (page == CodePage::Utf8)
            while (n > 0 && (static_cast<unsigned char>(b[n]) & 0xC0) == 0x80)
                --n;
        b.truncate(n);
    }
    return b.leftJustified(keyLength, ' ');
}

// A finished block and the last key under it, which becomes its separator in the level above.
struct Node {
    quint32 page;
    QByteArray lastKey;
};

// Tag names in a binary tree by name, in the order they were added (the tag table's own links).
void linkTagTree(QByteArray& file, const QList<QString>& names)
{
    // Inserts each name into a binary search tree rooted at the first tag, storing 1-based indexes
    // (0 for none) in bytes 16 to 18 of each entry. For names B, A, C: B gets left 2 and right 3,
    // while A and C get parent 1.
    const int n = int(names.size());
    std::vector<int> left(size_t(n), 0), right(size_t(n), 0), parent(size_t(n), 0);
    for (int i = 1; i < n; ++i) {
        int at = 0;
        for (;;) {
            auto& child = names[i] < names[at] ? left[size_t(at)] : right[size_t(at)];
            if (child == 0) {
                child = i + 1;
                parent[size_t(i)] = at + 1;
                break;
            }
            at = child - 1;
        }
    }
    for (int i = 0; i < n; ++i) {
        char* e = file.data() + kTagTable + i * kTagEntry;
        e[16] = char(left[size_t(i)]);
        e[17] = char(right[size_t(i)]);
        e[18] = char(parent[size_t(i)]);
    }
}

}  // namespace

// Encodes a number as 12 bytes: an exponent byte, a byte holding the digit count shifted left by 2
// plus a sign bit, then up to 20 decimal digits packed two per byte. Trace for 12.5: digits
// "12.5000000000", intPart "12", fraction "5", exponent 2, all "125". Byte 0 is then 0x34 + 2 and
// byte 1 is 3 << 2 | 1 = 0x0D, followed by 0x12 and 0x50.
QByteArray mdxNumericKey(double value)
{
    QByteArray key(12, '\0');
    const bool negative = value < 0;
    // Ten fixed decimals with trailing zeros trimmed, so 0.1 and 0.10 encode alike and digits
    // beyond the tenth decimal are lost.
    QByteArray digits = QByteArray::number(std::fabs(value), 'f', 10);
    qsizetype point = digits.indexOf('.');
    QByteArray intPart = digits.left(point);
    QByteArray fraction = digits.mid(point + 1);
    while (fraction.endsWith('0'))
        fraction.chop(1);
    while (intPart.startsWith('0'))
        intPart.remove(0, 1);
    int exponent = int(intPart.size());
    QByteArray all = intPart + fraction;
    // For 0.05, intPart becomes empty and exponent 0. all is "05", whose leading zero is dropped,
    // giving exponent -1 and digits "5".
    if (intPart.isEmpty()) {  // leading zeros of a fraction lower the exponent
        while (all.startsWith('0')) {
            all.remove(0, 1);
            --exponent;
        }
    }
    // Zero has no digits and exponent 0, and never gets the sign bit.
    if (all.isEmpty())
        exponent = 0;
    all.truncate(20);
    key[0] = char(0x34 + exponent);
    key[1] = char((all.size() << 2) | 0x01 | (negative && !all.isEmpty() ? 0x80 : 0));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const int d = all[i] - '0';
        char& b = key[2 + i / 2];
        // Even-indexed digits fill the high nibble; odd-indexed digits are ORed into the low
        // nibble of the same byte.
        b = char(i % 2 == 0 ? (d << 4) : (uchar(b) | d));
    }
    return key;
}

QList<DbfTagDef> readMdxTags(const std::function<QByteArray(qint64, qint64)>& read, qint64 size,
                             const QString& fileName)
{
    auto damaged = [&](const QString& why) {
        return DbfError(DbfError::Kind::Damaged, fileName, QStringLiteral("The index file is damaged: %1").arg(why));
    };
    // The first four pages hold the file header and tag table, and both the reported size and the
    // bytes actually read must cover them.
    const QByteArray header = read(0, kHeaderPages * kPage);
    if (size < kHeaderPages * kPage || header.size() < kHeaderPages * kPage)
        throw damaged(QStringLiteral("it is truncated."));
    const char* p = header.constData();
    if (p[0] != 2)
        throw damaged(QStringLiteral("unknown version %1.").arg(int(uchar(p[0]))));
    const int blockBytes = qFromLittleEndian<quint16>(p + 22);
    if (blockBytes < kPage || blockBytes % kPage != 0 || blockBytes > 32768)
        throw damaged(QStringLiteral("invalid block size %1.").arg(blockBytes));
    const int entryLength = uchar(p[26]);
    const int used = qFromLittleEndian<quint16>(p + 28);
    if (entryLength != kTagEntry || used > kMdxMaxTags)
        throw damaged(QStringLiteral("invalid tag table."));
    QList<DbfTagDef> defs;
    for (int i = 0; i < used; ++i) {
        const char* e = p + kTagTable + i * kTagEntry;
        // Tag header positions are stored in 512-byte pages. The 1024-byte header block must start
        // after the header pages and end inside the file.
        const qint64 headerAt = qint64(qFromLittleEndian<quint32>(e)) * kPage;
        if (headerAt < kHeaderPages * kPage || headerAt + kBlock > size)
            throw damaged(QStringLiteral("tag %1 points outside the file.").arg(i + 1));
        const QByteArray block = read(headerAt, kBlock);
        if (block.size() < kBlock)
            throw damaged(QStringLiteral("it is truncated."));
        const char* h = block.constData();
        DbfTagDef def;
        def.name = cString(e + 4, 11).toUpper();
        const char type = e[20];
        if (def.name.isEmpty() || (type != 'C' && type != 'N' && type != 'D'))
            throw damaged(QStringLiteral("tag %1 has no name or an unknown key type.").arg(i + 1));
        def.expression = cString(h + kExprOffset, kExprMax);
        if (def.expression.isEmpty())
            throw damaged(QStringLiteral("tag %1 has no key expression.").arg(def.name));
        // Byte 245 flags a FOR condition, whose text starts at byte 762 and may run to the end of
        // the block; buildMdx writes the same byte and offset.
        if (h[245] != 0)
            def.forExpression = cString(h + kForOffset, kBlock - kForOffset);
        // Bit 0x08 of byte 8 and byte 23 are the same places buildMdx writes descending and
        // unique.
        def.descending = (uchar(h[8]) & 0x08) != 0;
        def.unique = h[23] != 0;
        defs.append(def);
    }
    return defs;
}

namespace {
constexpr int kStateOffset = 48;  // after the file header, before the tag table
constexpr char kStateMark[4] = {'V', 'S', 'T', '1'};
}  // namespace

// Writes the mark and three little-endian counts into bytes 48 to 63, between the file header
// fields and the tag table. mdx must already hold at least 64 bytes.
void setMdxState(QByteArray& mdx, const DbfMdxState& state)
{
    char* p = mdx.data() + kStateOffset;
    memcpy(p, kStateMark, 4);
    qToLittleEndian<quint32>(state.count, p + 4);
    qToLittleEndian<quint32>(state.counters.changes, p + 8);
    qToLittleEndian<quint32>(state.counters.rewrites, p + 12);
}

std::optional<DbfMdxState> mdxState(QByteArrayView header)
{
    // Bytes 48 to 51 without the mark give nullopt rather than counts read from unrelated bytes.
    if (header.size() < kStateOffset + 16 || memcmp(header.data() + kStateOffset, kStateMark, 4) != 0)
        return std::nullopt;
    const char* p = header.data() + kStateOffset;
    return DbfMdxState{qFromLittleEndian<quint32>(p + 4),
                       {qFromLittleEndian<quint32>(p + 8), qFromLittleEndian<quint32>(p + 12)}};
}

QByteArray buildMdx(const QString& tableBaseName, const std::vector<std::unique_ptr<DbfTag>>& tags, CodePage page)
{
    // The file starts as the four zeroed header pages. newBlock appends a zeroed 1024-byte block
    // and returns its first page number, so the first block is page 4 and the next page 6.
    QByteArray file(kHeaderPages * kPage, '\0');
    // Appending can move the buffer, so pointers from `at` are taken afresh after each newBlock,
    // never held across one.
    auto at = [&](qint64 offset) { return file.data() + offset; };
    auto newBlock = [&]() {
        const quint32 pageNo = quint32(file.size() / kPage);
        file.append(QByteArray(kBlock, '\0'));
        return pageNo;
    };

    file[0] = 2;
    putDate(at(1));
    // The table name is upper-cased and cut to 15 bytes, which fits the zeroed field at bytes 4 to
    // 19.
    const QByteArray name = tableBaseName.toUpper().toLatin1().left(15);
    memcpy(at(4), name.constData(), size_t(name.size()));
    qToLittleEndian<quint16>(kPagesPerBlock, at(20));
    qToLittleEndian<quint16>(kBlock, at(22));
    file[24] = 1;  // production index of its table
    file[25] = 48;
    file[26] = kTagEntry;
    qToLittleEndian<quint16>(quint16(tags.size()), at(28));
    file[30] = 0x1B;
    putDate(at(44));

    QList<QString> names;
    for (size_t t = 0; t < tags.size(); ++t) {
        const DbfTag& tag = *tags[t];
        const DbfTag::Impl& m = tag.impl();
        const int keyLength = tag.keyLength();
        // An item is a 4-byte number plus the key, rounded up to a multiple of 4. A 10-byte key
        // gives 14, rounded to 16, and (1024 - 12) / 16 = 63 items per block.
        int itemLength = keyLength + 4;
        itemLength += (4 - itemLength % 4) % 4;
        const int perBlock = (kBlock - 12) / itemLength;

        // The header block is reserved before the tree blocks, so it has the lowest page of its
        // tag; the page span written later counts from it.
        const quint32 headerPage = newBlock();
        char* e = at(kTagTable + qint64(t) * kTagEntry);
        qToLittleEndian<quint32>(headerPage, e);
        const QByteArray tagName = m.def.name.toLatin1().left(10);
        memcpy(e + 4, tagName.constData(), size_t(tagName.size()));
        e[15] = 0x10;
        e[19] = 0x02;
        e[20] = char(m.keyType);
        names.append(m.def.name);

        // Leaves first, then each level of branches over the one below, up to a single root.
        std::vector<Node> level;
        const int count = tag.count();
        // Leaves take perBlock entries each: 130 entries at 63 per block give leaves of 63, 63 and
        // 4. With no entries, the level.empty() test still makes one empty leaf and the break ends
        // the loop, so every tag gets a root.
        for (int start = 0; start < count || level.empty(); start += perBlock) {
            const quint32 pageNo = newBlock();
            const int n = std::min(perBlock, count - start);
            char* b = at(qint64(pageNo) * kPage);
            qToLittleEndian<quint32>(quint32(std::max(n, 0)), b);
            QByteArray last;
            for (int i = 0; i < n; ++i) {
                char* item = b + 8 + i * itemLength;
                // A leaf item is the record number followed by the key bytes; `last` keeps the
                // block's final key for the level above.
                qToLittleEndian<quint32>(quint32(m.order[size_t(start + i)]), item);
                last = keyBytes(tag, start + i, page, keyLength);
                memcpy(item + 4, last.constData(), size_t(keyLength));
            }
            level.push_back({pageNo, last});
            if (count == 0)
                break;
        }
        const quint32 firstLeaf = level.front().page;
        const quint32 lastLeaf = level.back().page;
        // A branch holds up to perBlock + 1 child pointers but only perBlock keys. Each child
        // except the last carries its last key as a separator, and the stored count is children -
        // 1. Three leaves therefore fit in one root with two keys.
        while (level.size() > 1) {
            std::vector<Node> up;
            for (size_t start = 0; start < level.size(); start += size_t(perBlock) + 1) {
                const size_t children = std::min(level.size() - start, size_t(perBlock) + 1);
                const quint32 pageNo = newBlock();
                char* b = at(qint64(pageNo) * kPage);
                qToLittleEndian<quint32>(quint32(children - 1), b);
                for (size_t i = 0; i < children; ++i) {
                    char* item = b + 8 + qint64(i) * itemLength;
                    qToLittleEndian<quint32>(level[start + i].page, item);
                    if (i + 1 < children)
                        memcpy(item + 4, level[start + i].lastKey.constData(), size_t(keyLength));
                }
                up.push_back({pageNo, level[start + children - 1].lastKey});
            }
            level.swap(up);
        }

        char* h = at(qint64(headerPage) * kPage);
        // The root page, then the pages this tag occupies from its header block to the current end
        // of file. A header, three leaves and a root make 5 blocks, or 10 pages.
        qToLittleEndian<quint32>(level.front().page, h);
        qToLittleEndian<quint32>(quint32(file.size() / kPage - headerPage), h + 4);
        // The flag bits here are the ones readMdxTags reads back for descending and unique.
        h[8] = char(0x10 | (m.def.descending ? 0x08 : 0) | (m.def.unique ? 0x40 : 0));
        h[9] = char(m.keyType);
        h[11] = 0x1B;
        qToLittleEndian<quint16>(quint16(keyLength), h + 12);
        qToLittleEndian<quint16>(quint16(perBlock), h + 14);
        qToLittleEndian<quint16>(m.keyType == DbfKeyType::Date ? 1 : 0, h + 16);
        qToLittleEndian<quint16>(quint16(itemLength), h + 18);
        h[20] = 1;
        h[23] = m.def.unique ? 1 : 0;
        // Expression and condition are cut one byte short of their fields, so a zero byte follows
        // them for cString to stop at.
        const QByteArray expr = m.def.expression.toLatin1().left(kExprMax - 1);
        memcpy(h + kExprOffset, expr.constData(), size_t(expr.size()));
        if (m.condition) {
            h[245] = 1;
            const QByteArray cond = m.def.forExpression.toLatin1().left(kBlock - kForOffset - 1);
            memcpy(h + kForOffset, cond.constData(), size_t(cond.size()));
        }
        h[246] = count > 0 ? 1 : 0;
        qToLittleEndian<quint32>(firstLeaf, h + 248);
        qToLittleEndian<quint32>(lastLeaf, h + 252);
        putDate(h + 257);
        // Byte 480 is 1 when the key is a single column whose expression text is that column's
        // name, ignoring case.
        h[480] = m.key.fields().size() == 1 && m.key.text().compare(m.layout->fields[m.key.fields()[0]].name,
                                                                    Qt::CaseInsensitive) == 0;
    }
    // Linked only after every tag is known, since the tree needs all the names.
    linkTagTree(file, names);
    // The total page count is written last, once every block has been appended.
    qToLittleEndian<quint32>(quint32(file.size() / kPage), at(32));
    return file;
}

}  // namespace platform
