// Whole records decoded into a caller's row of values, the way a table scan reads them.
//
// A scan walks row after row into one list, and neighbouring rows hold the same bytes in most
// columns. The decoder keeps the bytes of the record it decoded last and a shallow copy of the
// list it decoded them into; a column whose bytes are unchanged keeps the value it has. The copy
// makes the caller's list shared, so any change the caller makes to it detaches it onto new
// storage, which the decoder notices and answers with a full decode. A caller that reads the list
// through const access keeps the fast path.
#pragma once

#include "platform/dbase/dbfheader.h"
#include "platform/dbase/dbftextdecoder.h"

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

class DbfMemoFile;

class DbfRowDecoder {
public:
    // Decodes `record` of `layout` into `values` (resized to the column count), as
    // DbfTable::readValues describes. `memo` is null for a table without one; `next` is the record
    // after this one, or null. Throws DbfError(Damaged) for a bad memo pointer; the values are
    // partly refilled then.
    void decode(const std::shared_ptr<const DbfLayout>& layout, const DbfMemoFile* memo, const char* record,
                const char* next, QVariantList& values);

private:
    enum class Kind : quint8 { Text, Memo, Bytes, Other };
    struct Column {
        int offset;
        int width;
        Kind kind;
        int span;
        quint32 block;  // memo columns: the block of the record decoded last
        bool read;      // memo columns: to be read for the record being decoded
    };
    // Neighbouring columns compared as one run of bytes first.
    struct Span {
        int offset;
        int width;
        int first;  // its columns, first to end
        int end;
        bool readsMemo;  // holds a memo column to be read for the record being decoded
    };

    void plan(const std::shared_ptr<const DbfLayout>& layout);

    std::shared_ptr<const DbfLayout> m_layout;
    std::vector<Column> m_columns;
    DbfTextDecoder m_text;
    std::vector<int> m_memoColumns;
    std::vector<Span> m_spans;
    QByteArray m_last;   // the record last decoded into m_row
    QVariantList m_row;  // shares the caller's list while it holds m_last's values
};

}  // namespace platform
