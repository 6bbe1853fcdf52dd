// State of an open table, shared by the files that implement DbfTable.
#pragma once

#include "platform/dbase/dbffile.h"
#include "platform/dbase/dbfheader.h"
#include "platform/dbase/dbfmemo.h"
#include "platform/dbase/dbfrowdecoder.h"
#include "platform/dbase/dbftable.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

struct DbfTable::Private {
    QString path;  // the .dbf as spelled on disk
    bool exclusive = false;
    bool readOnly = false;  // opened read-only on request
    DbfFile dbf;
    std::unique_ptr<DbfMemoFile> memo;
    std::shared_ptr<const DbfLayout> layout;
    QByteArray records;  // every record, in record order
    int count = 0;
    std::vector<std::unique_ptr<DbfTag>> tags;
    bool keysChanged = false;  // the .mdx no longer matches the keys
    QByteArray stamp;          // the .dbf's size and time after our last look
    QByteArray head;           // its first 32 header bytes as last read or written
    DbfChangeCounters counters;  // the header's change counters as last read or written
    std::map<int, std::function<void(const DbfChange&)>> listeners;
    int nextListener = 1;
    DbfRowDecoder rows;  // readValues' decoder, holding the row it filled last

    const char* record(int recNo) const { return records.constData() + qsizetype(recNo - 1) * layout->recordLength; }
    char* record(int recNo) { return records.data() + qsizetype(recNo - 1) * layout->recordLength; }
    qint64 recordOffset(int recNo) const { return layout->headerLength + qint64(recNo - 1) * layout->recordLength; }

    void checkRecNo(int recNo) const;
    void requireWritable() const;
    void requireExclusive(const char* operation) const;
    void notify(DbfChange::Kind kind, int recNo = 0);
    void loadMemo(bool create);
    void writeMdx();
    // Reads the header and any records another program appended or changed; true when any did.
    // Callers hold the write lock, so what is read and what is recorded as seen are one state.
    bool takeInChanges();
    // Writes the header's date, record count and change counters after a write of ours.
    void commitHeader(int newCount, bool rewrite);
    // Writes a new last record and its count; on failure the file is as it was.
    void writeAppended(int recNo, const QByteArray& bytes);
    // Rebuilds in-memory keys of every tag.
    void rebuildTags();
};

// Reads a table's files into `d` (header, records, memo file, tag definitions).
void loadTable(DbfTable::Private& d, bool ignoreIndex);

// Writes a new .dbf (and keeps the .dbt), renames it into place under an exclusive lock, and
// reloads `d` from it. `records` holds `count` records of `layout`.
void replaceTable(DbfTable::Private& d, DbfLayout layout, const QByteArray& records, int count,
                  const QList<DbfTagDef>& tags);

}  // namespace platform
