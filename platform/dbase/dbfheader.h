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

// Change counters in the header bytes dBase reserves for multi-user use (16 to 23), which other
// readers ignore, so that a change of any size is seen: `changes` grows with every write of this
// engine, `rewrites` takes its value at each write that changes rows in place.
struct DbfChangeCounters {
    quint32 changes = 0;
    quint32 rewrites = 0;
    bool operator==(const DbfChangeCounters&) const = default;
};
inline constexpr int kDbfCountersOffset = 16;
DbfChangeCounters readChangeCounters(QByteArrayView header);
void writeChangeCounters(char* header, DbfChangeCounters counters);

}  // namespace platform
