// A file of a table (.dbf, .dbt, .mdx) as a POSIX descriptor: positioned reads and writes that
// report failures as DbfError naming the file, and the locks that share a table between programs.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

class DbfFile {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };
    DbfFile() = default;
    DbfFile(const QString& path, Mode mode);
    ~DbfFile();
    DbfFile(DbfFile&& other) noexcept;
    DbfFile& operator=(DbfFile&& other) noexcept;
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool isWritable() const { return m_writable; }
    const QString& path() const { return m_path; }
    int fd() const { return m_fd; }

    qint64 size() const;
    // Reads exactly `length` bytes; fewer only when the file ends first.
    QByteArray read(qint64 offset, qint64 length) const;
    void readInto(qint64 offset, char* data, qint64 length) const;  // throws when short
    void write(qint64 offset, QByteArrayView data);
    void sync();
    // Cuts the file to `length` bytes.
    void truncate(qint64 length);
    // Whether the file was last written before `other` (modification times, to the nanosecond).
    bool olderThan(const DbfFile& other) const;
    // Identity of the open file, to notice a file renamed into place under the same name.
    bool sameFileAs(const QString& path) const;
    // A change stamp (size and modification time) to notice writes by other programs.
    QByteArray stamp() const;
    // The file size a stamp holds.
    static qint64 stampSize(const QByteArray& stamp);

    // Renames the file over `target` (same folder), making the rename durable.
    void renameOver(const QString& target);

    // flock on the whole file: shared for an open table, exclusive for rebuilds. Non-blocking.
    bool tryLock(bool exclusive);
    // A short write lock (open file description lock) that serialises every write between programs
    // and the reads that must see a whole state (opening, taking in others' changes).
    void lockWrites();
    void unlockWrites();

private:
    void close();
    int m_fd = -1;
    bool m_writable = false;
    QString m_path;
};

// Writes a whole new file beside `path` and renames it into place: readers see the old file or the
// new one, never a part.
void replaceFileAtomically(const QString& path, QByteArrayView contents);

}  // namespace platform
