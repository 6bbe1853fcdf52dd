/*
 * Builds and keeps the in-memory keys and record order of one index tag, and answers ordered
 * iteration and seeks over them. Impl computes a Stored key for each record (a number, or text
 * with a sort key and its 8-byte big-endian prefix) and keeps `order` sorted by less(). The table
 * reports each record change through update(), which moves one record, while a unique tag sorts
 * its whole order again. Character keys start plain, with their own bytes as sort key, until a key
 * or seek with other characters turns the whole tag to collator sort keys and sorts it again.
 * Seeks give a DbfKey the sort key of the tag's current form, then binary-search `order` with
 * compare().
 */
#include "platform/dbase/dbftag.h"

#include "platform/dbase/dbfcollator.h"
#include "platform/dbase/dbferror.h"
#include "platform/dbase/dbfrecord.h"
#include "platform/dbase/dbftagimpl.h"
#include "platform/dbase/dbfvalues.h"

#include <algorithm>

namespace platform {

namespace {

// Lets the expression evaluator read the fields of one raw record buffer; a first byte of '*' is
// the deletion flag.
class RecordSource : public DbfValueSource {
public:
    RecordSource(const DbfLayout& layout, const char* record) : m_layout(layout), m_record(record) {}
    DbfValue fieldValue(int field) const override { return expressionValue(m_layout, field, m_record); }
    bool deleted() const override { return m_record[0] == '*'; }

private:
    const DbfLayout& m_layout;
    const char* m_record;
};

// Eight bytes of a key from `at`, big-endian and zero-padded, so they compare as the bytes do.
quint64 prefixOf(const QByteArray& key, qsizetype at = 0)
{
    // Example: sort key "AB" gives 0x4142000000000000. Keys that differ only after the eighth
    // byte, or only in length, share a prefix and are settled by compareBytes.
    quint64 v = 0;
    for (qsizetype i = at; i < at + 8; ++i)
        v = (v << 8) | (i < key.size() ? quint64(uchar(key[i])) : 0);
    return v;
}

int compareBytes(const QByteArray& a, const QByteArray& b)
{
    // On an equal common part the shorter key orders first, so "12" comes before "123".
    const int n = memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
    if (n != 0)
        return n;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

QString padded(QString s, int length)
{
    // Pads or cuts to the key length, the width callers see in keyAt and keyFor.
    if (s.size() < length)
        s.resize(length, QLatin1Char(' '));
    else if (s.size() > length)
        s.truncate(length);
    return s;
}

// Keys are kept without their trailing blanks: the same order, half the memory of a wide column.
QString keyText(QString s, int length)
{
    if (s.size() > length)
        s.truncate(length);
    qsizetype n = s.size();
    // Example: "AB  " with length 10 becomes "AB"; text longer than the key is cut first.
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

QStringView rtrimmed(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.first(n);
}

// Blanks order below every other character, so a key padded with them orders as the key without
// them; leaving them out keeps sort keys short.
QByteArray collate(QStringView text)
{
    return DbfCollator::czech().sortKey(rtrimmed(text));
}

bool isPlainText(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // "12-3/4" and "  7" pass; any letter, such as in "A1", fails and rules out the plain
        // form.
        if (!((u >= u'0' && u <= u'9') || u == u' ' || u == u'-' || u == u'.' || u == u'/'))
            return false;
    }
    return true;
}

int compareStored(const DbfTag::Impl::Stored& x, quint64 prefix, const QByteArray& collated)
{
    // The prefix settles most comparisons without touching the whole sort key.
    if (x.prefix != prefix)
        return x.prefix < prefix ? -1 : 1;
    return compareBytes(x.collated, collated);
}

}  // namespace

DbfTag::Impl::Impl(const DbfTagDef& d, std::shared_ptr<const DbfLayout> l)
    : def(d), key(DbfExpression::parse(d.expression, l->fields, l->fileName)), layout(std::move(l))
{
    def.name = def.name.trimmed().toUpper();
    if (!def.forExpression.trimmed().isEmpty()) {
        condition = DbfExpression::parse(def.forExpression, layout->fields, layout->fileName);
        // A FOR clause must give a logical value, since compute() reads its `logical` field to
        // decide membership.
        if (condition->type() != DbfValueType::Logical)
            throw DbfError(DbfError::Kind::Invalid, layout->fileName,
                           QStringLiteral("The FOR clause of tag %1 is not a condition.").arg(def.name));
    }
    switch (key.type()) {
    case DbfValueType::Numeric: keyType = DbfKeyType::Numeric; break;
    case DbfValueType::Date: keyType = DbfKeyType::Date; break;
    default: keyType = DbfKeyType::Character; break;
    }
    // At least 1, so a padded key never has length zero.
    textLength = std::max(1, key.length());
    // When the key only joins character columns, evaluateKey copies their padded text directly
    // instead of running the expression.
    joined = key.joinedCharacterFields();
    // Character keys of more than 100 characters are refused when the tag is built.
    if (keyType == DbfKeyType::Character && textLength > 100)
        throw DbfError(DbfError::Kind::Invalid, layout->fileName,
                       QStringLiteral("The key of tag %1 is longer than 100 characters.").arg(def.name));
}

void DbfTag::Impl::evaluateKey(const char* record, Stored& s) const
{
    if (!joined.isEmpty()) {
        s.text.reserve(textLength);
        for (int field : joined)
            appendPaddedText(*layout, layout->fields[field], record, s.text);
        // The joined text is cut to the key length and loses its trailing blanks, as every stored
        // text key does.
        s.text = keyText(std::move(s.text), textLength);
        return;
    }
    const DbfValue v = key.evaluate(RecordSource(*layout, record));
    switch (v.type) {
    case DbfValueType::Numeric:
    case DbfValueType::Date: s.number = v.number; break;
    // A logical result is kept as the text "T" or "F", since such a key falls to the Character key
    // type.
    case DbfValueType::Logical: s.text = v.logical ? QStringLiteral("T") : QStringLiteral("F"); break;
    case DbfValueType::Character: s.text = keyText(v.text, textLength); break;
    }
}

DbfTag::Impl::Stored DbfTag::Impl::compute(const char* record) const
{
    Stored s;
    // Deleted records and records failing the FOR clause stay absent (present false), so they are
    // not in `order`.
    if (record[0] == '*' || (condition && !condition->evaluate(RecordSource(*layout, record)).logical))
        return s;
    s.present = true;
    evaluateKey(record, s);
    // Only character keys need a sort key; numbers and dates compare by value.
    if (keyType == DbfKeyType::Character)
        setCollated(s);
    return s;
}

void DbfTag::Impl::setCollated(Stored& s) const
{
    // A key stays in plain form only while the whole tag is plain, so the two forms never meet in
    // one comparison.
    s.plain = plain && isPlainText(s.text);
    s.collated = s.plain ? rtrimmed(s.text).toLatin1() : collate(s.text);
    s.prefix = prefixOf(s.collated);
}

void DbfTag::Impl::leavePlain()
{
    plain = false;
    for (Stored& s : keys)
        if (s.plain)
            setCollated(s);
    // Sort keys and prefixes just changed, so the old order no longer holds and is sorted again
    // with less().
    std::sort(order.begin(), order.end(), [this](int a, int b) { return less(a, b); });
}

DbfKey DbfTag::Impl::toKey(const Stored& s) const
{
    DbfKey k;
    k.type = keyType;
    k.text = keyType == DbfKeyType::Character ? padded(s.text, textLength) : s.text;
    k.number = s.number;
    k.collated = s.collated;
    return k;
}

void DbfTag::Impl::complete(DbfKey& k)
{
    k.type = keyType;
    // An empty text leaves an empty sort key, which orders at or below every stored key, so
    // seeking it lands on position 0.
    k.collated.clear();  // made afresh: a key kept from before may be of the other form
    if (keyType != DbfKeyType::Character || k.text.isEmpty())
        return;
    // U+FFFF, the collation's upper bound that seeks append to a prefix, stays above every plain
    // character as byte FF.
    QString text = k.text;
    const bool bounded = text.endsWith(QChar(0xFFFF));
    if (bounded)
        text.chop(1);
    // A seek can thus change the tag: leavePlain re-sorts `order` even though seekNearest and
    // seekExact are const.
    if (plain && !isPlainText(text))
        leavePlain();  // a seek with letters compares by collation from now on
    if (!plain) {
        k.collated = collate(k.text);
        return;
    }
    // Byte FF is above every plain character (all below 0x80), so a bounded seek stays past every
    // key with that prefix.
    k.collated = rtrimmed(text).toLatin1();
    if (bounded)
        k.collated += '\xFF';
}

int DbfTag::Impl::compare(int recNo, const DbfKey& k) const
{
    const Stored& s = keys[size_t(recNo - 1)];
    int c;
    if (keyType == DbfKeyType::Character)
        c = compareStored(s, prefixOf(k.collated), k.collated);
    else
        c = s.number < k.number ? -1 : (s.number > k.number ? 1 : 0);
    // Descending tags negate the key comparison only; record numbers are not counted here.
    return def.descending ? -c : c;
}

bool DbfTag::Impl::less(int a, int b) const
{
    const Stored& x = keys[size_t(a - 1)];
    const Stored& y = keys[size_t(b - 1)];
    int c;
    if (keyType == DbfKeyType::Character)
        c = compareStored(x, y.prefix, y.collated);
    else
        c = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
    if (def.descending)
        c = -c;
    // Equal keys fall back to record number ascending, even in a descending tag, since the tie is
    // tested after negation; each record therefore has exactly one place.
    return c < 0 || (c == 0 && a < b);
}

void DbfTag::Impl::rebuild(const char* records, int count, int recordLength)
{
    reset(count);
    computeRange(records, 1, count + 1, recordLength);
    sortOrder();
}

void DbfTag::Impl::reset(int count)
{
    keys.assign(size_t(count), Stored{});
    order.clear();
}

void DbfTag::Impl::computeRange(const char* records, int from, int to, int recordLength)
{
    for (int r = from; r < to; ++r)
        keys[size_t(r - 1)] = compute(records + qsizetype(r - 1) * recordLength);
}

void DbfTag::Impl::sortOrder()
{
    // Keys computed in parallel parts may mix both forms: then all take collation keys.
    if (plain && keyType == DbfKeyType::Character
        && std::any_of(keys.begin(), keys.end(), [](const Stored& s) { return s.present && !s.plain; })) {
        plain = false;
        for (Stored& s : keys)
            if (s.plain)
                setCollated(s);
    }
    // Sorted as a compact array holding the first 16 bytes of each key, so that most comparisons
    // neither leave the array nor reach the whole key.
    struct Entry {
        quint64 first;
        quint64 second;
        int recNo;
    };
    std::vector<Entry> entries;
    entries.reserve(keys.size());
    for (int r = 1; r <= int(keys.size()); ++r) {
        const Stored& k = keys[size_t(r - 1)];
        if (!k.present)
            continue;
        if (keyType == DbfKeyType::Character)
            entries.push_back({k.prefix, prefixOf(k.collated, 8), r});
        else
            entries.push_back({0, 0, r});
    }
    const bool descending = def.descending;
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        // Differing 16-byte heads order the pair at once; descending tags flip the result.
        if (keyType == DbfKeyType::Character && (a.first != b.first || a.second != b.second)) {
            const bool below = a.first != b.first ? a.first < b.first : a.second < b.second;
            return descending ? !below : below;
        }
        // Equal heads need the whole key and then the record number.
        return less(a.recNo, b.recNo);
    });
    order.clear();
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.recNo);
    dedupe();
}

void DbfTag::Impl::dedupe()
{
    // Equal keys sit together with the lowest record number first, so keeping the first of each
    // run keeps the first record of each key. Keys are equal when their sort keys are, even if
    // their characters differ.
    if (!def.unique || order.empty())
        return;
    std::vector<int> kept;
    kept.reserve(order.size());
    for (int r : order) {
        if (!kept.empty()) {
            const Stored& a = keys[size_t(kept.back() - 1)];
            const Stored& b = keys[size_t(r - 1)];
            const bool same = keyType == DbfKeyType::Character ? a.collated == b.collated : a.number == b.number;
            if (same)
                continue;
        }
        kept.push_back(r);
    }
    order.swap(kept);
}

void DbfTag::Impl::resize(int count)
{
    // Only grows: an appended record number past the end gets an absent slot.
    if (size_t(count) > keys.size())
        keys.resize(size_t(count));
}

void DbfTag::Impl::update(int recNo, const char* record)
{
    resize(recNo);
    Stored& slot = keys[size_t(recNo - 1)];
    if (def.unique) {
        // The first record of a key may change, which moves others in or out: rebuild the order.
        slot = record ? compute(record) : Stored{};
        sortOrder();
        return;
    }
    if (slot.present) {
        // The old place must be found before the slot is overwritten, because less() reads the
        // stored key; this order of steps keeps `order` sorted.
        auto it = std::lower_bound(order.begin(), order.end(), recNo, [this](int a, int b) { return less(a, b); });
        if (it != order.end() && *it == recNo)
            order.erase(it);
    }
    slot = record ? compute(record) : Stored{};
    if (slot.present && plain && keyType == DbfKeyType::Character && !slot.plain)
        leavePlain();  // the new key has letters; its place is found by collation below
    if (slot.present) {
        // Inserted at the lower bound, which puts the record among equal keys by record number.
        auto it = std::lower_bound(order.begin(), order.end(), recNo, [this](int a, int b) { return less(a, b); });
        order.insert(it, recNo);
    }
}

std::unique_ptr<DbfTag> makeDbfTag(const DbfTagDef& def, std::shared_ptr<const DbfLayout> layout)
{
    return std::make_unique<DbfTag>(std::make_unique<DbfTag::Impl>(def, std::move(layout)));
}

DbfTag::DbfTag(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
DbfTag::~DbfTag() = default;

const DbfTagDef& DbfTag::def() const
{
    return m->def;
}

DbfKeyType DbfTag::keyType() const
{
    return m->keyType;
}

const DbfExpression& DbfTag::keyExpression() const
{
    return m->key;
}

int DbfTag::keyLength() const
{
    switch (m->keyType) {
    // Bytes of a numeric (12) and a date (8) key in the .mdx.
    case DbfKeyType::Numeric: return 12;
    case DbfKeyType::Date: return 8;
    default: return m->textLength;
    }
}

int DbfTag::count() const
{
    return int(m->order.size());
}

int DbfTag::recNoAt(int position) const
{
    // No range check: the position must lie in 0 .. count() - 1.
    return m->order[size_t(position)];
}

DbfKey DbfTag::keyAt(int position) const
{
    return m->toKey(m->keys[size_t(m->order[size_t(position)] - 1)]);
}

int DbfTag::positionOf(int recNo) const
{
    // Out-of-range or absent records give -1 without searching.
    if (recNo < 1 || recNo > int(m->keys.size()) || !m->keys[size_t(recNo - 1)].present)
        return -1;
    // Binary search works because less() gives every record one place, ties broken by record
    // number.
    auto it = std::lower_bound(m->order.begin(), m->order.end(), recNo,
                               [this](int a, int b) { return m->less(a, b); });
    return it != m->order.end() && *it == recNo ? int(it - m->order.begin()) : -1;
}

DbfKey DbfTag::keyFor(const DbfRecord& record) const
{
    // A seek key ignores deletion and the FOR clause.
    QByteArray copy = record.bytes();
    // The deletion flag is blanked so a buffer marked deleted still yields its key; evaluateKey
    // itself ignores the FOR clause.
    copy[0] = ' ';
    Impl::Stored s;
    m->evaluateKey(copy.constData(), s);
    DbfKey k;
    k.type = m->keyType;
    // No sort key is set here; complete() makes it at seek time for the tag's current form.
    k.text = m->keyType == DbfKeyType::Character ? padded(s.text, m->textLength) : s.text;
    k.number = s.number;
    return k;
}

DbfKey DbfTag::keyFromText(const QString& text) const
{
    DbfKey k;
    k.type = m->keyType;
    if (m->keyType == DbfKeyType::Character)
        k.text = text;
    else
        k.number = text.trimmed().toDouble();
    return k;
}

DbfKey DbfTag::keyFromNumber(double number) const
{
    DbfKey k;
    k.type = m->keyType;
    if (m->keyType == DbfKeyType::Character)
        k.text = QString::number(number);
    else
        k.number = number;
    return k;
}

int DbfTag::Impl::lowerBound(const DbfKey& k) const
{
    // `order` is sorted consistently with compare(), so partition_point finds the first key not
    // below k.
    auto it = std::partition_point(order.begin(), order.end(), [&](int recNo) { return compare(recNo, k) < 0; });
    return int(it - order.begin());
}

int DbfTag::seekNearest(const DbfKey& key) const
{
    // Works on a copy, so the caller's key keeps its own sort key, if any.
    DbfKey k = key;
    m->complete(k);
    return m->lowerBound(k);
}

int DbfTag::seekExact(const DbfKey& key, bool partial) const
{
    DbfKey k = key;
    m->complete(k);
    const int n = count();
    int pos = m->lowerBound(k);
    // Numeric and date keys match by value at the lower bound or not at all.
    if (m->keyType != DbfKeyType::Character)
        return pos < n && m->compare(m->order[size_t(pos)], k) == 0 ? pos : -1;
    // Keys equal in collation may differ in characters (ignorable ones): look through the run.
    DbfKey end = k;
    if (partial && m->plain) {
        // Example: seeking "12" in a plain tag ends the run below "12" plus 0x7F, so "123" and
        // "12-4" are inside it and "13" is past it.
        end.collated = k.collated + '\x7F';  // above every plain character
    } else if (partial) {
        // With collation keys U+FFFF bounds the run instead; complete() turns it into the
        // collator's upper bound.
        end.text = k.text + QChar(0xFFFF);
        end.collated.clear();
        m->complete(end);
    }
    // An exact seek ignores trailing blanks on both sides; a partial seek compares the text as
    // given, blanks included.
    const QStringView sought = partial ? QStringView(k.text) : rtrimmed(k.text);
    for (; pos < n; ++pos) {
        const int recNo = m->order[size_t(pos)];
        const int c = m->compare(recNo, end);
        // An exact seek stops past the run of keys equal in collation; a partial one stops at the
        // upper bound.
        if (partial ? c >= 0 : c > 0)
            break;
        const QString& text = m->keys[size_t(recNo - 1)].text;  // kept without trailing blanks
        if (partial ? padded(text, m->textLength).startsWith(sought) : text == sought)
            return pos;
    }
    return -1;
}

}  // namespace platform
