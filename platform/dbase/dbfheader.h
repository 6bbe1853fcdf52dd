// The .dbf header: version, record count, lengths, language driver and column descriptors.
#pragma once

#include "platform/codepage.h"
#include "platform/dbase/dbffield.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// What every reader of a table's records needs; immutable once built, shared by record buffers.
struct DbfLayout {
    QString fileName;  // the .dbf, for error messages
    quint8 version = 0x03;
    quint8 languageDriver = 0;
    bool productionIndex = false;
    CodePage codePage = CodePage::Cp852;
    int headerLength = 0;
    int recordLength = 1;
    QList<DbfField> fields;
    QHash<QString, int> byName;  // upper-case name -> position

    bool hasMemoFields() const;
    int fieldIndex(QStringView name) const;
};

inline constexpr int kDbfMaxFields = 255;

// Offsets, upper-case names and widths checked; throws DbfError(Invalid) naming fileName.
void prepareFields(QList<DbfField>& fields, const QString& fileName);

// A layout for new files from checked columns.
DbfLayout makeLayout(const QString& fileName, QList<DbfField> fields, CodePage page, bool productionIndex);

// Reads a header. `bytes` holds at least the whole header; `cpgPage` is the page a .cpg names.
// Throws DbfError(Damaged) for anything that is not a dBase III to 5 table we can read.
DbfLayout parseDbfHeader(QByteArrayView bytes, const QString& fileName, std::optional<CodePage> cpgPage,
                         quint32* recordCount);

// The whole header of a layout, with its field terminator.
QByteArray buildDbfHeader(const DbfLayout& layout, quint32 recordCount);
// The 8 bytes at offset 0 that change on every append: version, date of last update, record count.
QByteArray dbfHeaderStamp(const DbfLayout& layout, quint32 recordCount);

}  // namespace platform
