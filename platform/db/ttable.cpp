/*
 * Binds the TDataSet cursor to a shared DbfTable. Rows are physical record numbers, and their
 * order comes from the selected tag or, without a tag, from a cached list of non-deleted records
 * in record order. Opening resolves the file and the ordering tag, declares one field per dBase
 * column and subscribes to the table's change notices. A post or delete sets m_writing, so that
 * this cursor's own write only invalidates the cache while other cursors' writes also call
 * rowsChanged. Key search builds a key from the key buffer through the tag's expression.
 */
#include "platform/db/ttable.h"

#include "platform/db/dberror.h"

#include <QDir>

namespace platform {

namespace {

TFieldType fieldTypeOf(const DbfField& f)
{
    switch (f.type) {
    case DbfFieldType::Character: return TFieldType::ftString;
    case DbfFieldType::Numeric:
        // Example: width 4 gives ftSmallint, width 9 gives ftInteger, width 10 to 18 gives
        // ftLargeint, and any decimals or a width over 18 give ftFloat.
        if (f.decimals > 0 || f.width > 18)
            return TFieldType::ftFloat;
        return f.width < 5 ? TFieldType::ftSmallint : f.width < 10 ? TFieldType::ftInteger : TFieldType::ftLargeint;
    case DbfFieldType::Float: return TFieldType::ftFloat;
    case DbfFieldType::Logical: return TFieldType::ftBoolean;
    case DbfFieldType::Date: return TFieldType::ftDate;
    case DbfFieldType::Memo: return TFieldType::ftMemo;
    case DbfFieldType::Blob:
    case DbfFieldType::General: return TFieldType::ftBlob;
    }
    return TFieldType::ftUnknown;
}

QString normalizedExpression(QString e)
{
    // Makes "id + pol" and "ID+POL" compare equal.
    e.remove(u' ');
    return e.toUpper();
}

}  // namespace

TTable::TTable(QObject* parent) : TDataSet(parent) {}

TTable::~TTable() { Close(); }

void TTable::checkClosed(const QString& what, bool same) const
{
    // Assigning the current value to an open table is allowed; only a real change throws.
    if (Active() && !same)
        throw EDatabaseError(QStringLiteral("Cannot change %1 of an open table").arg(what));
}

void TTable::SetDatabaseName(const QString& folder)
{
    checkClosed(QStringLiteral("the folder"), QDir::cleanPath(folder) == QDir::cleanPath(m_databaseName));
    m_databaseName = folder;
}

void TTable::SetTableName(const QString& name)
{
    checkClosed(QStringLiteral("the table name"), name.compare(m_tableName, Qt::CaseInsensitive) == 0);
    m_tableName = name;
}

void TTable::SetExclusive(bool exclusive)
{
    checkClosed(QStringLiteral("exclusive use"), exclusive == m_exclusive);
    m_exclusive = exclusive;
}

QString TTable::filePath() const
{
    // With no folder, or with an absolute table name, the name is used as the path.
    if (m_databaseName.isEmpty() || QDir::isAbsolutePath(m_tableName))
        return m_tableName;
    return QDir(m_databaseName).filePath(m_tableName);
}

void TTable::internalOpen()
{
    if (m_tableName.isEmpty())
        throw EDatabaseError(QStringLiteral("Missing TableName property"));
    DbfOpenOptions options;
    options.exclusive = m_exclusive;
    // An exclusive open that selects no tag survives a missing or damaged production index, so that
    // the index rebuild can add the tags again; a shared open reports "Index does not exist.".
    options.ignoreIndex = m_exclusive && m_indexName.isEmpty() && m_indexFieldNames.isEmpty();
    // The named tag is resolved while the table is still local, so if that lookup throws, m_table
    // stays unset.
    auto table = DbfTable::open(filePath(), options);
    const DbfTag* tag = nullptr;
    if (!m_indexName.isEmpty())
        tag = &table->tag(m_indexName);
    m_table = std::move(table);
    // IndexFieldNames is consulted only when IndexName chose no tag; the setters clear each other,
    // so normally only one is set.
    if (!tag && !m_indexFieldNames.isEmpty())
        tag = findTagFor(m_indexFieldNames);
    m_tag = tag;
    m_naturalValid = false;
    for (const DbfField& f : m_table->fields())
        addField(f.name, fieldTypeOf(f), f.width, f.decimals);
    // Any change, including posts from other cursors on the same file, invalidates the
    // record-order cache; only changes not made by this cursor's own post or delete call
    // rowsChanged.
    m_subscription = m_table->subscribe([this](const DbfChange&) {
        m_naturalValid = false;
        if (!m_writing)
            rowsChanged();
    });
}

void TTable::internalClose()
{
    // The subscription goes first, so no notice reaches this cursor while the table is released.
    m_subscription.reset();
    m_tag = nullptr;
    m_natural.clear();
    m_naturalValid = false;
    m_table.reset();
}

const DbfTag* TTable::findTagFor(const QString& fieldNames) const
{
    // Example: "ID;POL" yields "ID+POL", which matches a tag written "id + pol" by text, or a tag
    // on ID+STR(POL,8,0) by comparing its fields in order.
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    const QString plain = normalizedExpression(names.join(u'+'));
    for (const auto& tag : m_table->tags()) {
        const DbfExpression& e = tag->keyExpression();
        if (normalizedExpression(e.text()) == plain)
            return tag.get();
        // expression tags such as ID+STR(POL,8,0): the same fields in the same order
        if (e.fields().size() == names.size()) {
            bool same = true;
            for (int k = 0; k < names.size() && same; ++k)
                same = m_table->field(e.fields()[k]).name.compare(names[k].trimmed(), Qt::CaseInsensitive) == 0;
            if (same)
                return tag.get();
        }
    }
    throw DbfError(DbfError::Kind::IndexNotFound, m_table->fileName(), QStringLiteral("Index does not exist."));
}

void TTable::selectTag(const DbfTag* tag)
{
    // Choosing the current tag again skips the browse-mode check and the reorder.
    if (tag == m_tag)
        return;
    checkBrowseMode();
    m_tag = tag;
    rowsChanged();  // the current row stays; its position is looked up in the new order
}

void TTable::SetIndexName(const QString& name)
{
    if (Active()) {
        // The tag is looked up and selected before the name is stored, so a failed lookup leaves
        // the old ordering settings in place.
        const DbfTag* tag = name.isEmpty() ? nullptr : &m_table->tag(name);
        selectTag(tag);
    }
    m_indexName = name;
    m_indexFieldNames.clear();
}

void TTable::SetIndexFieldNames(const QString& fields)
{
    if (Active())
        selectTag(fields.isEmpty() ? nullptr : findTagFor(fields));
    m_indexFieldNames = fields;
    m_indexName.clear();
}

QStringList TTable::GetIndexNames() const
{
    checkActive();
    QStringList names;
    for (const auto& tag : m_table->tags())
        names << tag->name();
    return names;
}

const std::vector<int>& TTable::natural() const
{
    // Rebuilt lazily in ascending record order, which is what lets positionOfRow use a binary
    // search.
    if (!m_naturalValid) {
        m_natural.clear();
        const int n = m_table->recordCount();
        m_natural.reserve(size_t(n));
        for (int r = 1; r <= n; ++r)
            if (!m_table->isDeleted(r))
                m_natural.push_back(r);
        m_naturalValid = true;
    }
    return m_natural;
}

int TTable::rowCount() const { return m_tag ? m_tag->count() : int(natural().size()); }

int TTable::rowAt(int position) const { return m_tag ? m_tag->recNoAt(position) : natural().at(size_t(position)); }

int TTable::positionOfRow(int row) const
{
    if (m_tag)
        return m_tag->positionOf(row);
    const auto& n = natural();
    const auto it = std::lower_bound(n.begin(), n.end(), row);
    // A deleted or unknown record number gives -1.
    return it != n.end() && *it == row ? int(it - n.begin()) : -1;
}

QVariant TTable::rowValue(int row, int field) const { return m_table->value(row, field); }

void TTable::checkCanModify() const
{
    TDataSet::checkCanModify();
    if (m_table && m_table->isReadOnly())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

int TTable::internalPost(int row, const std::vector<QVariant>& values, const std::vector<bool>& modified)
{
    // Row 0 is a new record and starts blank; an existing one is read again so that unmodified
    // fields keep their stored values.
    DbfRecord record = row != 0 ? m_table->readRecord(row) : m_table->blankRecord();
    for (size_t f = 0; f < values.size(); ++f)
        if (modified[f])
            record.setValue(int(f), values[f]);
    // m_writing is reset on both paths so that a failed write does not mute later notices from
    // other cursors.
    m_writing = true;
    try {
        if (row != 0)
            m_table->writeRecord(record);
        else
            row = m_table->appendRecord(record);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    // The cache is invalidated here as well, whether or not a notice arrived.
    m_naturalValid = false;
    return row;
}

void TTable::internalDelete(int row)
{
    m_writing = true;
    try {
        m_table->setDeleted(row, true);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    m_naturalValid = false;
}

void TTable::internalRefresh()
{
    m_table->refresh();
    m_naturalValid = false;
}

void TTable::FlushBuffers()
{
    checkBrowseMode();
    m_table->flush();
}

void TTable::AddIndex(const DbfTagDef& def)
{
    checkActive();
    m_table->addTag(def);
}

void TTable::DeleteIndex(const QString& name)
{
    checkActive();
    if (m_tag && m_tag->name().compare(name, Qt::CaseInsensitive) == 0)
        selectTag(nullptr);
    m_table->dropTag(name);
}

// Key search --------------------------------------------------------------------------------------

void TTable::SetKey()
{
    checkActive();
    if (!m_tag)
        throw EDatabaseError(QStringLiteral("No index currently active"));
    enterKeyState();
}

DbfKey TTable::keyFromBuffer(const std::vector<QVariant>& values) const
{
    // Null buffer fields stay blank, so with ID set and POL unassigned, a tag on ID+STR(POL,8,0)
    // gets POL as zero.
    DbfRecord record = m_table->blankRecord();
    for (size_t f = 0; f < values.size(); ++f)
        if (!values[f].isNull())
            record.setValue(int(f), values[f]);
    return m_tag->keyFor(record);
}

bool TTable::seekKey(bool exact)
{
    if (State() != TDataSetState::dsSetKey)
        throw EDatabaseError(QStringLiteral("Dataset not in key mode"));
    const DbfKey key = keyFromBuffer(keyBuffer());
    // Key state is left before any move, so the cursor moves in browse mode.
    leaveKeyState();
    if (exact) {
        const int first = m_tag->seekExact(key);
        if (first < 0)
            return false;
        const auto sameKey = [&](int p) {
            const DbfKey k = m_tag->keyAt(p);
            // Character keys compare by text, others by number.
            return key.type == DbfKeyType::Character ? k.text == key.text : k.number == key.number;
        };
        // Walks the run of entries equal to the key from the first match and stops at the first
        // row that passes the filter.
        for (int p = first, n = m_tag->count(); p < n && (p == first || sameKey(p)); ++p) {
            if (passesFilter(rowAt(p))) {
                moveToPosition(p);
                return true;
            }
        }
        // No match: the cursor is not moved.
        return false;
    }
    const int p = m_tag->seekNearest(key);
    // seekNearest gives the first position at or after the key; visibleFrom skips filtered rows.
    // Past the end, for example a key above every entry so that p equals count, the cursor lands
    // on the last visible row and is marked EOF.
    int q = p < m_tag->count() ? visibleFrom(p, true) : -1;
    const bool past = q < 0;
    if (past)
        q = visibleFrom(m_tag->count() - 1, false);
    moveToPosition(q);
    if (past)
        markEof();
    return true;
}

bool TTable::GotoKey() { return seekKey(true); }

void TTable::GotoNearest() { seekKey(false); }

bool TTable::FindKey(const QVariantList& values)
{
    SetKey();
    const QList<int>& fields = m_tag->keyExpression().fields();
    // Values beyond the tag's key fields are ignored, and missing ones stay unassigned.
    for (int k = 0; k < values.size() && k < fields.size(); ++k)
        Fields(fields[k])->SetValue(values[k]);
    return GotoKey();
}

void TTable::FindNearest(const QVariantList& values)
{
    SetKey();
    const QList<int>& fields = m_tag->keyExpression().fields();
    for (int k = 0; k < values.size() && k < fields.size(); ++k)
        Fields(fields[k])->SetValue(values[k]);
    GotoNearest();
}

}  // namespace platform
