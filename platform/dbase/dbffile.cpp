/*
 * Wraps one POSIX descriptor per table file and turns each failed system call into a DbfError that
 * names the file. Reads and writes use pread and pwrite at explicit offsets and loop until the
 * whole range is done, retrying on EINTR, so no shared file position is involved. A DbfFile owns
 * its descriptor alone: a move hands it over and leaves -1 behind, and destruction closes it.
 * tryLock takes a whole-file flock and lockWrites a one-byte open-file-description lock; the two
 * lock kinds are independent. replaceFileAtomically combines Create mode, write, sync and
 * renameOver.
 */
#include "platform/dbase/dbffile.h"

#include "platform/dbase/dbferror.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Far past any record: the region other dBase programs never lock, reserved for our append lock.
constexpr off_t kWriteLockOffset = 0x7FFFFFF0;

// Maps errno to a DbfError kind. Descriptor exhaustion (EMFILE, ENFILE) and ENOENT get their own
// kinds and fixed messages. Anything else becomes Io, carrying `what` and the strerror text, e.g.
// "Writing failed: No space left on device".
DbfError systemError(const QString& path, const QString& what, int err)
{
    if (err == EMFILE || err == ENFILE)
        return DbfError(DbfError::Kind::TooManyFiles, path, QStringLiteral("Too many open files."));
    if (err == ENOENT)
        return DbfError(DbfError::Kind::NotFound, path, QStringLiteral("The file does not exist."));
    return DbfError(DbfError::Kind::Io, path,
                    QStringLiteral("%1 failed: %2").arg(what, QString::fromLocal8Bit(strerror(err))));
}

}  // namespace

DbfFile::DbfFile(const QString& path, Mode mode) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_CLOEXEC keeps the descriptor, and the locks held through it, out of child processes.
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::ReadOnly: flags |= O_RDONLY; break;
    // O_EXCL makes Create fail with EEXIST when the name already exists, so an existing file is
    // never overwritten.
    case Mode::Create: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    }
    m_fd = ::open(native.constData(), flags, 0666);
    // A ReadWrite open refused for permission or a read-only filesystem falls back to a read-only
    // descriptor. mode is downgraded so m_writable reflects what was really opened; if the second
    // open fails too, its errno is the one reported.
    if (m_fd < 0 && mode == Mode::ReadWrite && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        m_fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        mode = Mode::ReadOnly;
    }
    if (m_fd < 0)
        throw systemError(path, QStringLiteral("Opening"), errno);
    m_writable = mode != Mode::ReadOnly;
}

DbfFile::~DbfFile()
{
    close();
}

// The source is left with m_fd == -1, so its destructor closes nothing.
DbfFile::DbfFile(DbfFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_writable(other.m_writable), m_path(std::move(other.m_path))
{
}

DbfFile& DbfFile::operator=(DbfFile&& other) noexcept
{
    // Self-move changes nothing; otherwise the current descriptor is closed before the other's is
    // taken, so it cannot leak.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_writable = other.m_writable;
        m_path = std::move(other.m_path);
    }
    return *this;
}

void DbfFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Reset even when already closed, so repeated close calls are harmless.
    m_fd = -1;
}

qint64 DbfFile::size() const
{
    struct stat st {};
    if (fstat(m_fd, &st) != 0)
        throw systemError(m_path, QStringLiteral("Reading the file size"), errno);
    return st.st_size;
}

QByteArray DbfFile::read(qint64 offset, qint64 length) const
{
    // Allocated at full length without zeroing, then truncated to the bytes actually read. Reading
    // 100 bytes at offset 950 of a 1000-byte file returns 50.
    QByteArray out(length, Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(m_fd, out.data() + done, size_t(length - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw systemError(m_path, QStringLiteral("Reading"), errno);
        }
        // pread returning 0 means end of file; without this break the loop would spin forever.
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(done);
    return out;
}

// Same loop as read, but into caller memory that must hold `length` bytes. End of file before
// `length` is a Damaged error, because the caller needs the full range.
void DbfFile::readInto(qint64 offset, char* data, qint64 length) const
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(m_fd, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw systemError(m_path, QStringLiteral("Reading"), errno);
        }
        if (n == 0)
            throw DbfError(DbfError::Kind::Damaged, m_path, QStringLiteral("The file is truncated."));
        done += n;
    }
}

void DbfFile::write(qint64 offset, QByteArrayView data)
{
    // Checked before any byte is written, so a read-only file is never partly changed.
    if (!m_writable)
        throw DbfError(DbfError::Kind::Invalid, m_path, QStringLiteral("The table is read-only."));
    qint64 done = 0;
    // pwrite may write fewer bytes than asked, so the loop resumes at the first unwritten byte
    // until everything is out or an error throws.
    while (done < data.size()) {
        const ssize_t n = ::pwrite(m_fd, data.data() + done, size_t(data.size() - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw systemError(m_path, QStringLiteral("Writing"), errno);
        }
        done += n;
    }
}

void DbfFile::sync()
{
    // On a read-only file the flush is skipped without error.
    if (m_writable && ::fdatasync(m_fd) != 0)
        throw systemError(m_path, QStringLiteral("Flushing"), errno);
}

void DbfFile::truncate(qint64 length)
{
    while (::ftruncate(m_fd, off_t(length)) != 0) {
        if (errno != EINTR)
            throw systemError(m_path, QStringLiteral("Cutting the file"), errno);
    }
}

bool DbfFile::olderThan(const DbfFile& other) const
{
    struct stat mine {}, theirs {};
    // If either file cannot be stat'ed, the answer is false rather than an error.
    if (fstat(m_fd, &mine) != 0 || fstat(other.m_fd, &theirs) != 0)
        return false;
    return std::pair(mine.st_mtim.tv_sec, mine.st_mtim.tv_nsec) < std::pair(theirs.st_mtim.tv_sec, theirs.st_mtim.tv_nsec);
}

bool DbfFile::sameFileAs(const QString& path) const
{
    struct stat mine {}, theirs {};
    // Compares device and inode, so a different file renamed in under the same name gives false; a
    // path that cannot be stat'ed also gives false.
    if (fstat(m_fd, &mine) != 0 || ::stat(QFile::encodeName(path).constData(), &theirs) != 0)
        return false;
    return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

QByteArray DbfFile::stamp() const
{
    struct stat st {};
    if (fstat(m_fd, &st) != 0)
        throw systemError(m_path, QStringLiteral("Reading the file state"), errno);
    QByteArray b;
    // The raw bytes of the size, followed by the timespec. Two stamps are equal only for the same
    // size and nanosecond time, and stampSize reads the size back from the front.
    b.append(reinterpret_cast<const char*>(&st.st_size), sizeof st.st_size);
    b.append(reinterpret_cast<const char*>(&st.st_mtim), sizeof st.st_mtim);
    return b;
}

qint64 DbfFile::stampSize(const QByteArray& stamp)
{
    off_t size = 0;
    // Copies sizeof(off_t) bytes from the front, so the stamp must come from stamp().
    memcpy(&size, stamp.constData(), sizeof size);
    return size;
}

void DbfFile::renameOver(const QString& target)
{
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
        throw systemError(target, QStringLiteral("Replacing"), errno);
    // m_path follows the file only after the rename succeeded.
    m_path = target;
    // fsync on the containing folder makes the new directory entry durable. Failing to open the
    // folder is ignored, since the rename has already happened.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool DbfFile::tryLock(bool exclusive)
{
    // LOCK_NB makes a conflicting lock held through another open file return false at once instead
    // of waiting.
    while (::flock(m_fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return false;
        throw systemError(m_path, QStringLiteral("Locking"), errno);
    }
    return true;
}

void DbfFile::lockWrites()
{
    struct flock fl {};
    // A reader cannot take a write lock on a file it may not write; a read lock still waits for
    // a writer's append to finish.
    fl.l_type = m_writable ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kWriteLockOffset;
    fl.l_len = 1;
    // F_OFD_SETLKW waits until the byte is free. OFD locks belong to this open file description,
    // so closing some other descriptor of the same file in this process does not drop them.
    while (::fcntl(m_fd, F_OFD_SETLKW, &fl) != 0) {
        if (errno != EINTR)
            throw systemError(m_path, QStringLiteral("Locking for writing"), errno);
    }
}

// A failed unlock is not reported; closing the descriptor also releases the lock.
void DbfFile::unlockWrites()
{
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kWriteLockOffset;
    fl.l_len = 1;
    ::fcntl(m_fd, F_OFD_SETLK, &fl);
}

// The temporary name is the path plus a random eight-digit hex suffix, and Create's O_EXCL refuses
// a name that already exists.
void replaceFileAtomically(const QString& path, QByteArrayView contents)
{
    // Our own writes, not QSaveFile's: a short write at a size limit must fail the whole file, and
    // DbfFile::write raises for any byte it could not write.
    const QString tmp = path + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    try {
        // Order matters: data is written and flushed before the rename, so the target name never
        // points at contents that are not yet on disk.
        DbfFile file(tmp, DbfFile::Mode::Create);
        file.write(0, contents);
        file.sync();
        file.renameOver(path);
    } catch (const DbfError& e) {
        // Any failure removes the temporary file and rethrows as Io naming the target, keeping the
        // cause's message.
        QFile::remove(tmp);
        throw DbfError(DbfError::Kind::Io, path, QStringLiteral("Writing failed: %1").arg(e.message()));
    }
}

}  // namespace platform
