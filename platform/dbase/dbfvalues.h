// Column values in a record's bytes: decoding to typed values and encoding back.
#pragma once

#include "platform/dbase/dbfexpression.h"
#include "platform/dbase/dbfheader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

namespace platform {

inline QByteArrayView fieldBytes(const DbfField& f, const char* record)
{
    return QByteArrayView(record + f.offset, f.width);
}

bool fieldIsBlank(const DbfField& f, const char* record);
// The memo's first block; 0 when the column has none. Throws DbfError(Damaged) for garbage.
quint32 memoBlock(const DbfLayout& layout, const DbfField& f, const char* record);
void setMemoBlock(const DbfField& f, char* record, quint32 block);

// A non-memo column as DbfRecord::value describes it.
QVariant decodeField(const DbfLayout& layout, int field, const char* record);
// A memo's bytes as the column's type reads them: text for M, bytes for B and G.
QVariant decodeMemo(const DbfLayout& layout, const DbfField& f, QByteArrayView bytes);
// The bytes without trailing blanks (spaces and zero bytes).
QByteArrayView trimmedRight(QByteArrayView bytes);
// What key expressions see of a column: character values padded to the width in characters.
DbfValue expressionValue(const DbfLayout& layout, int field, const char* record);

// Appends a character column as expressionValue gives it (padded to its width) to `out`.
void appendPaddedText(const DbfLayout& layout, const DbfField& f, const char* record, QString& out);

// Encodes a value into the record (non-memo columns) or into `memo` (memo columns: the bytes to
// write, empty for none). Throws DbfError(Encoding) or DbfError(Invalid); the record is untouched
// then.
void encodeField(const DbfLayout& layout, int field, const QVariant& value, char* record, QByteArray* memo);

// The table's text of a memo column, in the table's page; throws DbfError(Encoding).
QByteArray encodeText(const DbfLayout& layout, const DbfField& f, const QString& text);

}  // namespace platform
