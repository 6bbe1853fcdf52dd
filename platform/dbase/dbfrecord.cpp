/*
 * Holds one record's bytes and the memo texts set on it. Values are decoded from the bytes on each
 * read. A memo set in the buffer is kept encoded in m_memos and read from there, while an
 * unchanged memo is fetched from the table through the block pointer in its column.
 */
#include "platform/dbase/dbfrecord.h"

#include "platform/dbase/dbferror.h"
#include "platform/dbase/dbftable.h"
#include "platform/dbase/dbfvalues.h"

namespace platform {

DbfRecord::DbfRecord(std::shared_ptr<const DbfLayout> layout, const DbfTable* table)
    : m_layout(std::move(layout)), m_table(table), m_bytes(m_layout->recordLength, ' ')
{
}

static int checkedField(const DbfLayout& layout, int field)
{
    if (field < 0 || field >= layout.fields.size())
        throw DbfError(DbfError::Kind::Invalid, layout.fileName, QStringLiteral("No column number %1.").arg(field));
    return field;
}

static int namedField(const DbfLayout& layout, const QString& name)
{
    const int field = layout.fieldIndex(name);
    if (field < 0)
        throw DbfError(DbfError::Kind::Invalid, layout.fileName, QStringLiteral("Field '%1' not found.").arg(name));
    return field;
}

QVariant DbfRecord::value(int field) const
{
    const DbfField& f = m_layout->fields[checkedField(*m_layout, field)];
    if (!f.isMemo())
        return decodeField(*m_layout, field, m_bytes.constData());
    auto pending = m_memos.find(field);
    if (pending != m_memos.end())
        return decodeMemo(*m_layout, f, pending->second);
    const quint32 block = memoBlock(*m_layout, f, m_bytes.constData());
    // With no block, or no table to ask, the memo decodes from empty bytes.
    const QByteArray bytes = block && m_table ? m_table->memoAt(block) : QByteArray();
    return decodeMemo(*m_layout, f, bytes);
}

QVariant DbfRecord::value(const QString& fieldName) const
{
    return value(namedField(*m_layout, fieldName));
}

void DbfRecord::setValue(int field, const QVariant& value)
{
    const DbfField& f = m_layout->fields[checkedField(*m_layout, field)];
    QByteArray memo;
    // encodeField fills the column and, for a memo, hands back the bytes to store; a failure
    // throws before m_memos changes.
    encodeField(*m_layout, field, value, m_bytes.data(), &memo);
    if (f.isMemo())
        m_memos[field] = memo;
}

void DbfRecord::setValue(const QString& fieldName, const QVariant& value)
{
    setValue(namedField(*m_layout, fieldName), value);
}

void DbfRecord::clear(int field)
{
    setValue(field, QVariant());
}

bool DbfRecord::isBlank(int field) const
{
    const DbfField& f = m_layout->fields[checkedField(*m_layout, field)];
    auto pending = m_memos.find(field);
    // A memo set in the buffer counts as blank when its bytes are empty, whatever its column
    // holds.
    if (pending != m_memos.end())
        return pending->second.isEmpty();
    return fieldIsBlank(f, m_bytes.constData());
}

bool DbfRecord::isDeleted() const
{
    return m_bytes[0] == '*';
}

}  // namespace platform
