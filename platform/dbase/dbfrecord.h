// A record buffer: the bytes of one record plus the memo values waiting to be written with it.
// Callers read a record into a buffer, change values and post it back (DbfTable::writeRecord,
// DbfTable::appendRecord). Setting a value encodes it at once, so a character the table's code page
// cannot hold is refused when it is set, before anything is written.
#pragma once

#include "platform/dbase/dbffield.h"

#include <QByteArray>
#include <QDate>
#include <QVariant>

#include <map>
#include <memory>

namespace platform {

class DbfTable;
struct DbfLayout;

class DbfRecord {
public:
    // Typed values, by column type:
    //   C: QString, right-trimmed; a blank column reads as an empty string.
    //   N, F: qlonglong when the column has no decimals and fits, else double; blank reads as null.
    //   L: bool; blank or "?" reads as null.   D: QDate; blank reads as null.
    //   M: QString (the memo text).   B, G: QByteArray, untouched.   Memo without a block: empty.
    // Setting a null QVariant blanks the column. A text longer than a character column is cut at a
    // character boundary; a number too wide for its column, or a character outside the code page,
    // throws DbfError and leaves the buffer as it was.
    QVariant value(int field) const;
    QVariant value(const QString& fieldName) const;
    void setValue(int field, const QVariant& value);
    void setValue(const QString& fieldName, const QVariant& value);
    void clear(int field);
    bool isBlank(int field) const;

    bool isDeleted() const;
    int recNo() const { return m_recNo; }  // 0 for a record not yet appended
    const QByteArray& bytes() const { return m_bytes; }

private:
    friend class DbfTable;
    DbfRecord(std::shared_ptr<const DbfLayout> layout, const DbfTable* table);

    std::shared_ptr<const DbfLayout> m_layout;
    const DbfTable* m_table = nullptr;  // for memo reads of values not changed in the buffer
    QByteArray m_bytes;
    std::map<int, QByteArray> m_memos;  // field -> encoded memo bytes to write on post
    int m_recNo = 0;
};

}  // namespace platform
