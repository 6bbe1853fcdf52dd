// The dBase storage engine: dBase level 5 tables (.dbf), their memo file (.dbt, dBase IV blocks)
// and their production index (.mdx), with the keys of every tag held in memory.
//
// How to use it:
//   auto table = DbfTable::open(folder + "/NL_POL.dbf");   // shared; name found in any letter case
//   for (int r = 1; r <= table->recordCount(); ++r)          // natural order, record numbers from 1
//       if (!table->isDeleted(r)) use(table->value(r, table->fieldIndex("CISLO")));
//   const DbfTag& tag = table->tag("ID");                    // throws "Index does not exist."
//   DbfRecord key = table->blankRecord();                    // seek on a key built from values
//   key.setValue("ID", "N-1"); key.setValue("POL", 2);
//   int pos = tag.seekExact(tag.keyFor(key));                // or seekNearest; -1 / count() at end
//   int recNo = tag.recNoAt(pos);                            // ordered iteration by position
//   DbfRecord rec = table->readRecord(recNo);                // edit buffer
//   rec.setValue("NAZEV", "Benzín"); table->writeRecord(rec);
//   DbfRecord added = table->blankRecord(); ...; table->appendRecord(added);
//   table->setDeleted(recNo, true);                          // hidden from tags; pack removes it
//   table->refresh();                                        // take in another program's appends
//   QVariantList row; table->readValues(recNo, row);         // a whole row into a reused buffer
//   DbfTable::open(path, {.exclusive = true})->pack();       // rebuilds need exclusive use
//
// Sharing: open() returns the one table object of a file in this process, so every cursor on it
// shares the rows and the in-memory keys. A cursor keeps its record number and, when it follows a
// tag, looks its position up again (positionOf) after a change. subscribe() tells a cursor of every
// post, append, deletion, refresh and restructure made through the object.
//
// Locking between programs: an open holds a shared lock on the .dbf, so several programs read and
// write one folder. Every write, the open and refresh() take a short write lock, take in what
// others wrote (the header's count and change counters say what), and record what they saw under
// that lock, so no row another program wrote is overwritten or missed. Operations that rebuild
// files (addField, restructureField, pack, addTag, dropTag) need the table opened exclusive, which
// is refused while anyone else has it open.
//
// Crash safety: memo blocks are written before the record that points at them and the record before
// the header count, so a program killed at any moment leaves a table that opens with every record
// whose write had returned; an append that fails leaves the file as it was. A size limit is a write
// error (SIGXFSZ is ignored), never the end of the program. Rebuilds write new files and rename them
// into place. Writes reach the system at once; flush() also forces them to the disk. The .mdx is
// written whole by flush(), by tag changes and when the last holder of a changed table lets it go
// (a failure there is logged); it records the table state it holds, and an open that finds it
// behind the table rewrites it (exclusive) or leaves that to its next flush or close.
//
// Code pages: a .cpg file beside the table naming a page iconv converts, else the language-driver
// byte of the header. Tables created without a page are CP852 (the Czech driver); a page without a
// driver byte gets a .cpg. A character the page cannot
// hold is refused with DbfError(Encoding).
//
// Threads: a table object is used by one thread at a time; open() itself may be called from any.
#pragma once

#include "platform/codepage.h"
#include "platform/dbase/dbferror.h"
#include "platform/dbase/dbffield.h"
#include "platform/dbase/dbfrecord.h"
#include "platform/dbase/dbftag.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class DbfFiles;

struct DbfOpenOptions {
    bool exclusive = false;
    // Open read-only even where the file may be written.
    bool readOnly = false;
    // Open without the .mdx: a missing or damaged production index is dropped instead of raised,
    // so that an index rebuild can add the tags again, or a reader goes on without tags. Needs
    // exclusive or readOnly.
    bool ignoreIndex = false;
};

struct DbfCreateOptions {
    CodePage codePage = CodePage::Cp852;
    QList<DbfTagDef> tags;
    bool replace = false;  // replace an existing table instead of refusing
};

struct DbfChange {
    enum class Kind {
        Posted,        // recNo was rewritten
        Appended,      // recNo was added
        Deleted,       // recNo's deletion flag changed
        Refreshed,     // another program's changes were taken in; any record may differ
        Restructured,  // columns, records or tags changed: positions and buffers are stale
    };
    Kind kind;
    int recNo = 0;
};

// Unsubscribes when destroyed.
class DbfSubscription {
public:
    DbfSubscription() = default;
    DbfSubscription(DbfSubscription&&) noexcept;
    DbfSubscription& operator=(DbfSubscription&&) noexcept;
    ~DbfSubscription();
    void reset();

private:
    friend class DbfTable;
    DbfSubscription(std::weak_ptr<DbfTable> table, int id);
    std::weak_ptr<DbfTable> m_table;
    int m_id = 0;
};

class DbfTable : public std::enable_shared_from_this<DbfTable> {
public:
    // Opens a table; the file name is found case-insensitively in its folder (".dbf" may be left
    // out). A table already open in this process shared is returned as it is. Throws DbfError.
    static std::shared_ptr<DbfTable> open(const QString& path, const DbfOpenOptions& options = {});
    // Creates a table (and its .dbt, .mdx and .cpg as needed) and opens it shared.
    static std::shared_ptr<DbfTable> create(const QString& path, const QList<DbfField>& fields,
                                            const DbfCreateOptions& options = {});
    // The path of an existing file as it is spelled on disk, matched case-insensitively; the path as
    // given when there is no match.
    static QString resolvePath(const QString& path);

    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    const QString& fileName() const;
    CodePage codePage() const;
    bool isExclusive() const;
    bool isReadOnly() const;  // opened from a file this user may not write

    // Columns.
    const QList<DbfField>& fields() const;
    int fieldCount() const;
    const DbfField& field(int index) const;
    // Position of a column by name, compared upper-cased and trimmed; -1 when there is none.
    int fieldIndex(QStringView name) const;

    // Records, numbered from 1; recordCount() counts deleted ones too.
    int recordCount() const;
    bool isDeleted(int recNo) const;
    QVariant value(int recNo, int field) const;  // typed as DbfRecord::value says
    bool isBlank(int recNo, int field) const;
    // Every column of a record, typed as value() types them, into `values` (resized to the column
    // count). The strings and byte arrays already in the list are refilled in place, and columns
    // whose bytes equal those of the record read last into the same list keep their values, so
    // walking a table with one list allocates next to nothing: the fast way to scan. Read the list
    // through const access (at(), constData()): a non-const access detaches it, which is safe but
    // costs the next call a full decode.
    void readValues(int recNo, QVariantList& values) const;
    QByteArray memoBytes(int recNo, int field) const;  // raw bytes of an M, B or G column
    QByteArray memoAt(quint32 block) const;             // the memo starting at a block
    // A BLOB whose plain length is kept in the numeric column SIZE_ + its name: exactly that many
    // bytes. A BLOB shorter than its companion says is damaged and throws.
    QByteArray sizedBlob(int recNo, int field) const;

    DbfRecord blankRecord() const;
    DbfRecord readRecord(int recNo) const;
    void writeRecord(DbfRecord& record);     // the record it was read from
    int appendRecord(DbfRecord& record);     // its new record number, also stored in the buffer
    void setDeleted(int recNo, bool deleted);

    // Takes in what other programs wrote since the last look; true when anything changed.
    bool refresh();
    // Writes everything to the disk (and the .mdx when tags or keys changed).
    void flush();

    // Tags.
    const std::vector<std::unique_ptr<DbfTag>>& tags() const;
    QList<DbfTagDef> tagDefs() const;
    const DbfTag* findTag(QStringView name) const;  // case-insensitive; nullptr when missing
    const DbfTag& tag(QStringView name) const;      // throws DbfError(IndexNotFound)

    // Rebuilds; each needs the table opened exclusive and keeps the object open on the new files.
    void addField(const DbfField& field);
    void restructureField(int field, const DbfFieldChange& change);  // values kept, deleted dropped
    void pack();
    void addTag(const DbfTagDef& def);
    void dropTag(QStringView name);

    DbfSubscription subscribe(std::function<void(const DbfChange&)> listener);

    struct Private;  // the engine's own state

private:
    friend class DbfRecord;
    friend class DbfSubscription;
    explicit DbfTable(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

}  // namespace platform
