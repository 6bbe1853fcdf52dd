/*
 * Keeps one table object per file and mode in this process, holding every record in memory
 * together with the memo file and tag keys built from those records. An open takes a shared or
 * exclusive file lock, then under the write lock reads header and rows, drops a torn append, opens
 * the memo file and rebuilds keys from the rows, using the .mdx only for tag definitions. Each
 * write takes the write lock, calls takeInChanges to pull in rows other writers added or rewrote,
 * writes the bytes, then commitHeader bumps the change counters so other opens can tell appends
 * from rewrites. Tags are updated in memory and written to the .mdx by flush, or by the destructor
 * when the last owner lets go. Listeners hear Refreshed, then the change itself, after the lock is
 * released.
 */
#include "platform/dbase/dbftable.h"

#include "platform/dbase/dbfmdx.h"
#include "platform/dbase/dbfpath.h"
#include "platform/dbase/dbftableprivate.h"
#include "platform/dbase/dbftagimpl.h"
#include "platform/dbase/dbfvalues.h"

#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QtEndian>

#include <chrono>
#include <csignal>
#include <atomic>
#include <exception>
#include <thread>
#include <mutex>

namespace platform {

namespace {

// One table object per file in this process: cursors share rows and keys.
struct Registry {
    // Guards both hashes; open holds it through its whole wait loop except while sleeping.
    std::mutex lock;
    // Weak pointers, so the registry never keeps a table alive; an expired entry is a table
    // already gone or being destroyed.
    QHash<QString, std::weak_ptr<DbfTable>> tables;
    // Whether the live object under the same key was opened exclusive; while true, every further
    // open of that key fails as busy.
    QHash<QString, bool> exclusive;
};

// A function-local static is built on first use, and the language makes that first construction
// thread-safe.
Registry& registry()
{
    static Registry r;
    return r;
}

// A read-only open, which may lack tags, is an object of its own, never handed to writers.
QString registryKey(const QString& path, bool readOnly = false)
{
    // canonicalFilePath is empty for a file that does not exist, so the given path is used then;
    // two spellings of one existing file share a key, and the read-only suffix keeps read-only
    // objects apart from writable ones.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return (canonical.isEmpty() ? path : canonical) + (readOnly ? QStringLiteral("\n(read-only)") : QString());
}

// Every "busy" refusal in this file goes through here, so all of them carry the same kind and
// text.
DbfError busy(const QString& path)
{
    return DbfError(DbfError::Kind::Busy, path, QStringLiteral("Table is busy."));
}

std::optional<CodePage> cpgPage(const QString& tablePath)
{
    // A missing or unreadable .cpg yields nullopt and leaves the choice of page to the header
    // alone.
    QFile cpg(siblingFile(tablePath, QStringLiteral(".cpg")));
    if (!cpg.exists() || !cpg.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A page iconv does not know leaves the driver byte in charge, as other readers do.
    return codePageByName(QString::fromLatin1(cpg.read(64)));
}

// Holds the file's write lock for one scope and releases it even when a write throws; copying is
// deleted so one lock is never released twice.
class WriteLock {
public:
    explicit WriteLock(DbfFile& file) : m_file(file) { m_file.lockWrites(); }
    ~WriteLock() { m_file.unlockWrites(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    DbfFile& m_file;
};

// A size limit ends a program by SIGXFSZ unless ignored; ignored, the write fails with EFBIG and the
// engine reports it like a full disk.
void ignoreFileSizeSignal()
{
    // The signal disposition is process-wide, so it is set once per process, on the first open.
    static std::once_flag once;
    std::call_once(once, [] { ::signal(SIGXFSZ, SIG_IGN); });
}

// A shared open waits briefly while another program rebuilds the table, then gives up.
constexpr auto kBusyWait = std::chrono::seconds(2);

}  // namespace

// ----- Private -----

void DbfTable::Private::checkRecNo(int recNo) const
{
    // Record numbers are 1-based and checked against the in-memory count, which moves only on
    // takeInChanges or this object's own append.
    if (recNo < 1 || recNo > count)
        throw DbfError(DbfError::Kind::Invalid, path, QStringLiteral("Record %1 does not exist.").arg(recNo));
}

void DbfTable::Private::requireWritable() const
{
    if (!dbf.isWritable())
        throw DbfError(DbfError::Kind::Invalid, path, QStringLiteral("The table is read-only."));
}

void DbfTable::Private::requireExclusive(const char* operation) const
{
    // Writability is checked first, so a read-only table reports Invalid rather than Busy.
    requireWritable();
    if (!exclusive)
        throw DbfError(DbfError::Kind::Busy, path,
                       QStringLiteral("%1 needs the table opened for exclusive use.").arg(QLatin1StringView(operation)));
}

void DbfTable::Private::notify(DbfChange::Kind kind, int recNo)
{
    const DbfChange change{kind, recNo};
    // A listener may unsubscribe while being told.
    const auto copy = listeners;
    // Because the loop walks a copy, a listener subscribed during the loop is first called on the
    // next change.
    for (const auto& [id, listener] : copy)
        if (listeners.count(id))
            listener(change);
}

void DbfTable::Private::loadMemo(bool create)
{
    // Reset first, so a table without memo fields ends with no memo file object at all.
    memo.reset();
    if (!layout->hasMemoFields())
        return;
    QString memoPath = siblingFile(path, QStringLiteral(".dbt"));
    if (!QFileInfo::exists(memoPath)) {
        if (!create)
            throw DbfError(DbfError::Kind::NotFound, memoPath, QStringLiteral("The memo file is missing."));
        // Only reached with create set; the new memo file is named after the table's base name.
        replaceFileAtomically(memoPath, DbfMemoFile::emptyFile(QFileInfo(path).completeBaseName()));
    }
    // The memo file is writable exactly when the table file is.
    memo = std::make_unique<DbfMemoFile>(memoPath, dbf.isWritable());
}

void DbfTable::Private::writeMdx()
{
    // With no tags the .mdx is removed; otherwise it is rebuilt from the in-memory tags and
    // stamped with the count and counters that loadTable compares to decide whether it is behind.
    const QString mdxPath = siblingFile(path, QStringLiteral(".mdx"));
    if (tags.empty()) {
        QFile::remove(mdxPath);
    } else {
        QByteArray mdx = buildMdx(QFileInfo(path).completeBaseName(), tags, layout->codePage);
        setMdxState(mdx, {quint32(count), counters});
        replaceFileAtomically(mdxPath, mdx);
    }
    // Reached only after the file was replaced or removed, so a throw above leaves keysChanged set
    // and the write is tried again later.
    keysChanged = false;
}

namespace {

// Runs task(0) .. task(count - 1) on up to `threads` threads; rethrows the first error.
void runInParallel(int count, int threads, const std::function<void(int)>& task)
{
    // Each worker claims the next index by an atomic increment, so every index from 0 to count - 1
    // runs exactly once, whichever thread gets it.
    std::atomic<int> next{0};
    std::exception_ptr error;
    std::mutex errorLock;
    auto worker = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                task(i);
            } catch (...) {
                std::lock_guard guard(errorLock);
                if (!error)
                    error = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread is a worker too, so at most threads - 1 extra threads start; with threads
    // 8 and count 3, two start.
    for (int t = 1; t < std::min(threads, count); ++t)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();
    // Rethrown only after every thread has joined, so no task still touches the caller's data.
    if (error)
        std::rethrow_exception(error);
}

}  // namespace

void DbfTable::Private::rebuildTags()
{
    const int length = layout->recordLength;
    // A large table computes its keys in parts on every core, then orders each tag on a thread of
    // its own; all are joined before the open returns.
    constexpr int kParallelFrom = 2000;
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Small tables (under 2000 rows), tables without tags and single-core machines build each tag
    // in one pass on this thread.
    if (tags.empty() || count < kParallelFrom || threads < 2) {
        for (auto& tag : tags)
            tag->impl().rebuild(records.constData(), count, length);
        return;
    }
    const int parts = threads;
    // Ceiling division so the parts cover every row: count 2001 with 8 parts gives step 251, and
    // the last part runs from 1758 up to, not including, 2002.
    const int step = (count + parts - 1) / parts;
    for (auto& tag : tags)
        tag->impl().reset(count);
    // Task numbers cover tags times parts: task / parts picks the tag and task % parts picks its
    // row range, each range half-open.
    runInParallel(int(tags.size()) * parts, threads, [&](int task) {
        const int from = 1 + (task % parts) * step;
        // With many cores the last parts can begin past count (count 2000, 64 parts, step 32: part
        // 63 starts at 2017) and are skipped.
        if (from <= count)
            tags[size_t(task / parts)]->impl().computeRange(records.constData(), from,
                                                            std::min(count + 1, from + step), length);
    });
    // Ordering starts only after every range of every tag has been computed, since runInParallel
    // returns only after joining.
    runInParallel(int(tags.size()), threads, [&](int task) { tags[size_t(task)]->impl().sortOrder(); });
}

bool DbfTable::Private::takeInChanges()
{
    // Compares the header's change counters, its record count and the file stamp with those
    // remembered; when all three match, nothing is read and false is returned.
    const QByteArray now = dbf.stamp();
    const QByteArray fresh = dbf.read(0, 32);
    if (fresh.size() < 32)
        throw DbfError(DbfError::Kind::Damaged, path, QStringLiteral("The table header is truncated."));
    const DbfChangeCounters seen = readChangeCounters(fresh);
    // The record count is the little-endian 32-bit value at byte 4 of the header.
    const quint32 diskCount = qFromLittleEndian<quint32>(fresh.constData() + 4);
    if (seen == counters && qint64(diskCount) == count && now == stamp)
        return false;
    const int length = layout->recordLength;
    // Whole records that fit after the header, going by the size in the fresh stamp.
    const qint64 available = (DbfFile::stampSize(now) - layout->headerLength) / length;
    if (diskCount > available)
        throw DbfError(DbfError::Kind::Damaged, path, QStringLiteral("The table is truncated."));
    const int newCount = int(diskCount);
    const int oldCount = count;
    // Writers of this engine count every write: when all of them since our last look were appends,
    // only the new rows need reading. Anything else (a rewrite, another program) reads them all.
    const bool appendsOnly = seen.rewrites == counters.rewrites && seen.changes != counters.changes
                             && newCount >= oldCount && seen.changes - counters.changes == quint32(newCount - oldCount);
    std::vector<int> differing;
    if (appendsOnly) {
        // resize keeps the rows already held; only the tail is read, directly into place.
        records.resize(qsizetype(newCount) * length);
        if (newCount > oldCount)
            dbf.readInto(recordOffset(oldCount + 1), record(oldCount + 1), qint64(newCount - oldCount) * length);
    } else {
        // Everything is reread, and rows within both counts are compared with the old copy so only
        // the tag keys of changed rows are redone.
        QByteArray all(qsizetype(newCount) * length, Qt::Uninitialized);
        dbf.readInto(layout->headerLength, all.data(), all.size());
        const int common = std::min(oldCount, newCount);
        for (int r = 1; r <= common; ++r)
            if (memcmp(all.constData() + qsizetype(r - 1) * length, record(r), size_t(length)) != 0)
                differing.push_back(r);
        records = std::move(all);
    }
    count = newCount;
    head = fresh;
    counters = seen;
    stamp = now;
    // A changed stamp or counters with identical rows still updates the remembered state but
    // reports no change.
    const bool changed = newCount != oldCount || !differing.empty();
    for (auto& tag : tags) {
        auto& m = tag->impl();
        // When rows were removed, each tag is rebuilt from all remaining rows instead of updated
        // row by row.
        if (newCount < oldCount) {
            m.rebuild(records.constData(), count, length);
            continue;
        }
        for (int r : differing)
            m.update(r, record(r));
        for (int r = oldCount + 1; r <= newCount; ++r)
            m.update(r, record(r));
    }
    if (changed && !tags.empty())
        keysChanged = true;  // the .mdx on disk lacks them too
    return changed;
}

void DbfTable::Private::commitHeader(int newCount, bool rewrite)
{
    // Only the first 24 header bytes are rewritten: the stamp with the new count and the counters.
    // Example: counters {10, 7} become {11, 7} after an append and {11, 11} after a rewrite.
    QByteArray h = head.left(24);
    h.replace(0, 8, dbfHeaderStamp(*layout, quint32(newCount)));
    const DbfChangeCounters next{counters.changes + 1, rewrite ? counters.changes + 1 : counters.rewrites};
    writeChangeCounters(h.data(), next);
    // head and counters move only after the write succeeds, so a failed write leaves them
    // describing the disk as it was.
    dbf.write(0, h);
    head.replace(0, 24, h);
    counters = next;
}

void DbfTable::Private::writeAppended(int recNo, const QByteArray& bytes)
{
    const qint64 at = recordOffset(recNo);
    const qint64 oldSize = DbfFile::stampSize(stamp);  // taken under the lock we still hold
    try {
        // The record (and the end-of-file mark) before the count that makes it part of the table.
        dbf.write(at, bytes + QByteArray(1, '\x1A'));
        // The count is raised after the row and its mark are on disk, so a reader never counts a
        // row that is not yet there.
        commitHeader(recNo, false);
    } catch (const DbfError&) {
        // No reader may see a row that was not reported written: header, mark and length as they were.
        try {
            // head still holds the old first 24 bytes, because commitHeader changes it only after
            // its own write succeeds.
            dbf.write(0, head.left(24));
            // If the old file already reached this offset, its end mark stood here and was
            // overwritten by the new row, so it is put back before cutting the file to its old
            // length.
            if (oldSize > at)
                dbf.write(at, "\x1A");
            dbf.truncate(oldSize);
        } catch (const DbfError&) {
            // The first error is the one to report; the count was never raised.
        }
        throw;
    }
}

namespace {

// A record and its end mark past the count with nothing after them: an append killed before it
// raised the count. Removed under the write lock, where no append can be under way.
void dropTornAppend(DbfTable::Private& d)
{
    // A read-only open cannot shorten the file and leaves it as it is.
    if (!d.dbf.isWritable())
        return;
    const qint64 end = d.recordOffset(d.count + 1);
    // Example: if record count + 1 would start at E and records are 10 bytes long, the file must
    // be exactly E + 11 bytes with the mark at E + 10; it is then cut to E + 1 bytes, ending in a
    // mark at E.
    if (d.dbf.size() != end + d.layout->recordLength + 1 || d.dbf.read(end + d.layout->recordLength, 1) != "\x1A")
        return;
    d.dbf.write(end, "\x1A");
    d.dbf.truncate(end + 1);
}

}  // namespace

void loadTable(DbfTable::Private& d, bool ignoreIndex)
{
    const QByteArray head = d.dbf.read(0, 32);
    if (head.size() < 32)
        throw DbfError(DbfError::Kind::Damaged, d.path, QStringLiteral("The table header is truncated."));
    // The header length is the little-endian 16-bit value at byte 8; at least 32 bytes are read
    // even if it says fewer.
    const int headerLength = qFromLittleEndian<quint16>(head.constData() + 8);
    const QByteArray header = d.dbf.read(0, std::max(32, headerLength));
    quint32 count = 0;
    auto layout = std::make_shared<DbfLayout>(parseDbfHeader(header, d.path, cpgPage(d.path), &count));
    // The declared count is checked against whole records present after the header; the message
    // clamps the present count at 0.
    const qint64 available = (d.dbf.size() - layout->headerLength) / layout->recordLength;
    if (qint64(count) > available)
        throw DbfError(DbfError::Kind::Damaged, d.path,
                       QStringLiteral("The table is truncated: %1 records declared, %2 present.")
                           .arg(count)
                           .arg(std::max<qint64>(0, available)));
    d.layout = layout;
    d.count = int(count);
    d.head = head;
    d.counters = readChangeCounters(head);
    // Every record is read into memory in one read; all later reads are served from this copy.
    d.records = QByteArray(qsizetype(count) * layout->recordLength, Qt::Uninitialized);
    d.dbf.readInto(layout->headerLength, d.records.data(), d.records.size());
    // Called after the rows are read and, from open, under the write lock, where no append can be
    // under way.
    dropTornAppend(d);
    d.loadMemo(false);

    d.tags.clear();
    const QString mdxPath = siblingFile(d.path, QStringLiteral(".mdx"));
    const bool mdxExists = QFileInfo::exists(mdxPath);
    if (layout->productionIndex && !mdxExists && !ignoreIndex)
        throw DbfError(DbfError::Kind::IndexNotFound, mdxPath, QStringLiteral("Index does not exist."));
    bool mdxBehind = false;
    // The .mdx is read when the header names a production index, or whenever it exists and the
    // index is not ignored; with ignoreIndex, a damaged .mdx just leaves no tags.
    if (mdxExists && (layout->productionIndex || !ignoreIndex)) {
        try {
            const DbfFile mdx(mdxPath, DbfFile::Mode::ReadOnly);
            const auto read = [&mdx](qint64 offset, qint64 length) { return mdx.read(offset, length); };
            for (const DbfTagDef& def : readMdxTags(read, mdx.size(), mdxPath)) {
                try {
                    // A tag that fails to build is reported as damage to the .mdx, named by its
                    // path.
                    d.tags.push_back(makeDbfTag(def, d.layout));
                } catch (const DbfError& e) {
                    throw DbfError(DbfError::Kind::Damaged, mdxPath,
                                   QStringLiteral("The index file is damaged: %1").arg(e.message()));
                }
            }
            const auto state = mdxState(mdx.read(0, kMdxStateBytes));
            // The .mdx is behind only when it carries a state and that state differs from the
            // loaded count and counters; one without a state is taken as current.
            mdxBehind = state && *state != DbfMdxState{quint32(d.count), d.counters};
        } catch (const DbfError&) {
            if (!ignoreIndex)
                throw;
            d.tags.clear();
        }
    }
    // Keys always come from the records just read, never from the key pages of the .mdx.
    d.rebuildTags();
    // Taken after loading so the next takeInChanges compares against the state just read.
    d.stamp = d.dbf.stamp();
    // An exclusive writer rewrites the stale .mdx at once; a shared one marks it so flush or the
    // destructor write it.
    if (mdxBehind && d.dbf.isWritable()) {
        // Keys are built from the records; the file on disk serves other programs.
        if (d.exclusive)
            d.writeMdx();
        else
            d.keysChanged = true;
    }
}

// ----- opening -----

DbfTable::DbfTable(std::unique_ptr<Private> p) : d(std::move(p)) {}

// The registry entry is erased only when expired, since a new open under the same key may already
// have put a live object there.
DbfTable::~DbfTable()
{
    {
        std::lock_guard guard(registry().lock);
        const QString key = registryKey(d->path, d->readOnly);
        auto it = registry().tables.find(key);
        if (it != registry().tables.end() && it->expired()) {
            registry().tables.erase(it);
            registry().exclusive.remove(key);
        }
    }
    // The .mdx is written only after the registry lock is released, under the file's write lock.
    if (d->keysChanged && d->dbf.isWritable()) {
        try {
            WriteLock lock(d->dbf);
            d->takeInChanges();  // others' rows belong in the index too
            d->writeMdx();
        } catch (const DbfError& e) {
            // Our keys are rebuilt from the records at the next open, which also notices the .mdx
            // behind the table; other programs read it meanwhile, so the failure is told.
            qWarning("The index of %s was not written: %s", qPrintable(d->path), qPrintable(e.text()));
        }
    }
}

QString DbfTable::resolvePath(const QString& path)
{
    // Case-insensitive lookup; when nothing is found and no suffix was given, the lookup is
    // repeated with ".dbf" appended.
    QString resolved = resolveCaseInsensitive(path);
    if (!QFileInfo::exists(resolved) && QFileInfo(path).suffix().isEmpty())
        resolved = resolveCaseInsensitive(path + QStringLiteral(".dbf"));
    return resolved;
}

std::shared_ptr<DbfTable> DbfTable::open(const QString& path, const DbfOpenOptions& options)
{
    const QString resolved = resolvePath(path);
    if (!QFileInfo::exists(resolved))
        throw DbfError(DbfError::Kind::NotFound, resolved, QStringLiteral("Table does not exist."));
    // Without the index the tags may be missing, so only an exclusive or read-only open may skip
    // it.
    if (options.ignoreIndex && !options.exclusive && !options.readOnly)
        throw DbfError(DbfError::Kind::Invalid, resolved,
                       QStringLiteral("Opening without the index needs exclusive or read-only use."));
    ignoreFileSizeSignal();
    const QString key = registryKey(resolved, options.readOnly);
    Registry& reg = registry();
    std::shared_ptr<DbfTable> existing;  // released after the lock: its destructor takes the lock too
    std::unique_lock guard(reg.lock);
    // A live object for the same key is shared; its options stay those of the first open, and
    // either side asking for exclusive use makes this a busy refusal.
    if ((existing = reg.tables.value(key).lock())) {
        if (options.exclusive || reg.exclusive.value(key))
            throw busy(resolved);
        return existing;
    }

    auto p = std::make_unique<Private>();
    p->path = resolved;
    p->exclusive = options.exclusive;
    p->readOnly = options.readOnly;
    // Only shared opens wait; an exclusive one that cannot lock fails at once.
    const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
    for (;;) {
        // Reopened on each pass so a file replaced while we waited is the one locked.
        p->dbf = DbfFile(resolved, options.readOnly ? DbfFile::Mode::ReadOnly : DbfFile::Mode::ReadWrite);
        if (options.exclusive && !p->dbf.isWritable())
            throw DbfError(DbfError::Kind::Invalid, resolved, QStringLiteral("The table is read-only."));
        if (p->dbf.tryLock(options.exclusive)) {
            if (p->dbf.sameFileAs(resolved))
                break;  // not replaced between our open and our lock
            // A replaced file is reopened at once, without sleeping and without checking the
            // deadline.
            continue;
        }
        if (options.exclusive || std::chrono::steady_clock::now() > deadline)
            throw busy(resolved);
        // The registry lock is released while sleeping, so other opens and destructors in this
        // process can proceed.
        guard.unlock();
        QThread::msleep(10);
        guard.lock();
    }
    {
        WriteLock lock(p->dbf);  // an append landing now is either read here or seen as new later
        loadTable(*p, options.ignoreIndex);
    }
    std::shared_ptr<DbfTable> table(new DbfTable(std::move(p)));
    // insert replaces an expired entry left under the same key.
    reg.tables.insert(key, table);
    reg.exclusive.insert(key, options.exclusive);
    return table;
}

std::shared_ptr<DbfTable> DbfTable::create(const QString& path, const QList<DbfField>& fields,
                                           const DbfCreateOptions& options)
{
    QString target = resolvePath(path);
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".dbf");
    // Checked before any file is touched, like the tag expressions below.
    if (options.tags.size() > kMdxMaxTags)
        throw DbfError(DbfError::Kind::Invalid, target, QStringLiteral("A table holds at most %1 tags.").arg(kMdxMaxTags));
    DbfLayout layout = makeLayout(target, fields, options.codePage, !options.tags.isEmpty());
    auto shared = std::make_shared<const DbfLayout>(layout);
    std::vector<std::unique_ptr<DbfTag>> tags;
    for (const auto& def : options.tags)
        tags.push_back(makeDbfTag(def, shared));  // expressions checked before any file is written
    {
        // Only the writable key is checked: a live writable object in this process makes the
        // replace busy.
        std::lock_guard guard(registry().lock);
        if (!registry().tables.value(registryKey(target)).expired())
            throw busy(target);
    }
    // Held, exclusively locked, until create returns, so no other program opens the old table
    // while its companions are replaced.
    DbfFile previous;  // an existing table is replaced only while nobody else has it open
    if (QFileInfo::exists(target)) {
        if (!options.replace)
            throw DbfError(DbfError::Kind::Invalid, target, QStringLiteral("Table already exists."));
        previous = DbfFile(target, DbfFile::Mode::ReadWrite);
        if (!previous.tryLock(true))
            throw busy(target);
    }

    // Companions first, the .dbf last: a table is there only once it is whole.
    const QString base = QFileInfo(target).completeBaseName();
    const QString cpgPath = siblingFile(target, QStringLiteral(".cpg"));
    // The .cpg is written only for a page no driver byte names; otherwise a stale one is removed
    // so it cannot override the header.
    if (languageDriverForCodePage(options.codePage) == 0)  // no driver byte names the page
        replaceFileAtomically(cpgPath, codePageName(options.codePage).toLatin1());
    else
        QFile::remove(cpgPath);
    const QString memoPath = siblingFile(target, QStringLiteral(".dbt"));
    if (layout.hasMemoFields())
        replaceFileAtomically(memoPath, DbfMemoFile::emptyFile(base));
    else
        QFile::remove(memoPath);
    const QString mdxPath = siblingFile(target, QStringLiteral(".mdx"));
    if (!tags.empty()) {
        QByteArray mdx = buildMdx(base, tags, options.codePage);
        // An empty state: no records and default counters, matching the new table.
        setMdxState(mdx, {});
        replaceFileAtomically(mdxPath, mdx);
    }
    else
        QFile::remove(mdxPath);
    // A header with count 0 followed by the end mark; written last, as the comment above says.
    replaceFileAtomically(target, buildDbfHeader(layout, 0) + QByteArray(1, '\x1A'));
    return open(target);
}

// ----- reading -----

const QString& DbfTable::fileName() const { return d->path; }
CodePage DbfTable::codePage() const { return d->layout->codePage; }
bool DbfTable::isExclusive() const { return d->exclusive; }
// Follows the file's mode, so it is also true for a table whose file could not be opened for
// writing.
bool DbfTable::isReadOnly() const { return !d->dbf.isWritable(); }
const QList<DbfField>& DbfTable::fields() const { return d->layout->fields; }
int DbfTable::fieldCount() const { return int(d->layout->fields.size()); }
const DbfField& DbfTable::field(int index) const { return d->layout->fields.at(index); }
int DbfTable::fieldIndex(QStringView name) const { return d->layout->fieldIndex(name); }
// The in-memory count; rows others appended show only after refresh or this object's next write.
int DbfTable::recordCount() const { return d->count; }

bool DbfTable::isDeleted(int recNo) const
{
    d->checkRecNo(recNo);
    // A '*' in the first byte of a record marks it deleted.
    return d->record(recNo)[0] == '*';
}

QVariant DbfTable::value(int recNo, int field) const
{
    d->checkRecNo(recNo);
    const DbfField& f = d->layout->fields.at(field);
    // Plain fields are decoded from the in-memory row; memo block 0 means an empty memo and never
    // touches the memo file.
    if (!f.isMemo())
        return decodeField(*d->layout, field, d->record(recNo));
    const quint32 block = memoBlock(*d->layout, f, d->record(recNo));
    if (block == 0)
        return decodeMemo(*d->layout, f, {});
    // A nonzero block in a table without a memo file is damage.
    if (!d->memo)
        throw DbfError(DbfError::Kind::Damaged, d->path, QStringLiteral("The table has no memo file."));
    return decodeMemo(*d->layout, f, d->memo->view(block));
}

void DbfTable::readValues(int recNo, QVariantList& values) const
{
    d->checkRecNo(recNo);
    // The last record has no next one, so the decoder gets null there.
    d->rows.decode(d->layout, d->memo.get(), d->record(recNo), recNo < d->count ? d->record(recNo + 1) : nullptr,
                   values);
}

bool DbfTable::isBlank(int recNo, int field) const
{
    d->checkRecNo(recNo);
    return fieldIsBlank(d->layout->fields.at(field), d->record(recNo));
}

QByteArray DbfTable::memoAt(quint32 block) const
{
    if (!d->memo)
        throw DbfError(DbfError::Kind::Damaged, d->path, QStringLiteral("The table has no memo file."));
    return d->memo->read(block);
}

QByteArray DbfTable::memoBytes(int recNo, int field) const
{
    d->checkRecNo(recNo);
    const DbfField& f = d->layout->fields.at(field);
    if (!f.isMemo())
        throw DbfError(DbfError::Kind::Invalid, d->path, QStringLiteral("Column %1 is not a memo.").arg(f.name));
    const quint32 block = memoBlock(*d->layout, f, d->record(recNo));
    // Block 0 reads as empty bytes without needing a memo file.
    return block == 0 ? QByteArray() : memoAt(block);
}

QByteArray DbfTable::sizedBlob(int recNo, int field) const
{
    const DbfField& f = d->layout->fields.at(field);
    // Example: a BLOB column DATA needs a column named SIZE_DATA holding its length.
    const int sizeField = fieldIndex(QStringLiteral("SIZE_") + f.name);
    if (sizeField < 0)
        throw DbfError(DbfError::Kind::Invalid, d->path,
                       QStringLiteral("Column %1 has no SIZE_%1 companion.").arg(f.name));
    const QVariant declared = value(recNo, sizeField);
    // A null size counts as 0, giving empty bytes.
    const qint64 size = declared.isNull() ? 0 : declared.toLongLong();
    const QByteArray bytes = memoBytes(recNo, field);
    // A memo longer than the declared size is cut to it; a shorter one, or a negative size, is
    // damage.
    if (size < 0 || size > bytes.size())
        throw DbfError(DbfError::Kind::Damaged, d->path,
                       QStringLiteral("Record %1: the BLOB %2 holds %3 bytes, fewer than SIZE_%2 says (%4).")
                           .arg(recNo)
                           .arg(f.name)
                           .arg(bytes.size())
                           .arg(size));
    return bytes.left(size);
}

DbfRecord DbfTable::blankRecord() const
{
    return DbfRecord(d->layout, this);
}

DbfRecord DbfTable::readRecord(int recNo) const
{
    d->checkRecNo(recNo);
    DbfRecord r(d->layout, this);
    // The record gets its own copy of the bytes, so editing it changes nothing in the table until
    // it is written.
    r.m_bytes = QByteArray(d->record(recNo), d->layout->recordLength);
    r.m_recNo = recNo;
    return r;
}

// ----- writing -----

static void writeMemos(DbfTable::Private& d, const std::map<int, QByteArray>& memos, QByteArray& bytes)
{
    // Each pending memo is appended to the memo file and its block number written into the row
    // bytes; an empty memo sets block 0 and needs no memo file.
    for (const auto& [field, memo] : memos) {
        const DbfField& f = d.layout->fields[field];
        quint32 block = 0;
        if (!memo.isEmpty()) {
            if (!d.memo)
                throw DbfError(DbfError::Kind::Damaged, d.path, QStringLiteral("The table has no memo file."));
            block = d.memo->append(memo);
        }
        setMemoBlock(f, bytes.data(), block);
    }
}

void DbfTable::writeRecord(DbfRecord& record)
{
    d->requireWritable();
    // A record made before the structure changed no longer matches the row layout and is refused.
    if (record.m_layout->fields != d->layout->fields)
        throw DbfError(DbfError::Kind::Invalid, d->path, QStringLiteral("The record belongs to an earlier structure."));
    d->checkRecNo(record.m_recNo);
    bool othersChanged = false;
    {
        WriteLock lock(d->dbf);
        // Others' changes come in first, so rows, count and tags are current before this row goes
        // in.
        othersChanged = d->takeInChanges();
        QByteArray bytes = record.m_bytes;
        writeMemos(*d, record.m_memos, bytes);  // the memo blocks exist before the record points at them
        d->dbf.write(d->recordOffset(record.m_recNo), bytes);
        // Counted as a rewrite, so other opens reread every row instead of only appended ones.
        d->commitHeader(d->count, true);
        record.m_bytes = bytes;
        record.m_memos.clear();
        // Memory is updated only after the disk writes succeed; a throw leaves the record with its
        // bytes and pending memos.
        memcpy(d->record(record.m_recNo), bytes.constData(), size_t(bytes.size()));
        for (auto& tag : d->tags)
            tag->impl().update(record.m_recNo, d->record(record.m_recNo));
        d->keysChanged = true;
        // The stamp is retaken after our own write so the next takeInChanges does not mistake it
        // for someone else's.
        d->stamp = d->dbf.stamp();
    }
    // Notification happens after the lock is released: Refreshed for others' changes first, then
    // our own change.
    if (othersChanged)
        d->notify(DbfChange::Kind::Refreshed);
    d->notify(DbfChange::Kind::Posted, record.m_recNo);
}

int DbfTable::appendRecord(DbfRecord& record)
{
    d->requireWritable();
    if (record.m_layout->fields != d->layout->fields)
        throw DbfError(DbfError::Kind::Invalid, d->path, QStringLiteral("The record belongs to an earlier structure."));
    bool othersAppended = false;
    int recNo = 0;
    {
        WriteLock lock(d->dbf);
        othersAppended = d->takeInChanges();
        QByteArray bytes = record.m_bytes;
        // An appended row always starts undeleted, whatever flag the record carried.
        bytes[0] = ' ';
        writeMemos(*d, record.m_memos, bytes);
        // Taken after takeInChanges, so the number follows rows other writers appended.
        recNo = d->count + 1;
        // On failure writeAppended restores the file and rethrows before memory, count or tags
        // change.
        d->writeAppended(recNo, bytes);
        d->records.append(bytes);
        d->count = recNo;
        record.m_bytes = bytes;
        record.m_memos.clear();
        record.m_recNo = recNo;
        for (auto& tag : d->tags)
            tag->impl().update(recNo, d->record(recNo));
        d->keysChanged = true;
        d->stamp = d->dbf.stamp();
    }
    if (othersAppended)
        d->notify(DbfChange::Kind::Refreshed);
    d->notify(DbfChange::Kind::Appended, recNo);
    return recNo;
}

void DbfTable::setDeleted(int recNo, bool deleted)
{
    d->requireWritable();
    d->checkRecNo(recNo);
    bool othersChanged = false;
    bool wrote = false;
    {
        WriteLock lock(d->dbf);
        othersChanged = d->takeInChanges();
        char* rec = d->record(recNo);
        // Setting the flag it already has writes nothing and notifies nothing.
        if ((rec[0] == '*') != deleted) {
            const char flag = deleted ? '*' : ' ';
            // Only the one flag byte is written.
            d->dbf.write(d->recordOffset(recNo), QByteArrayView(&flag, 1));
            d->commitHeader(d->count, true);
            rec[0] = flag;
            for (auto& tag : d->tags)
                tag->impl().update(recNo, rec);
            d->keysChanged = true;
            d->stamp = d->dbf.stamp();
            wrote = true;
        }
    }
    if (othersChanged)
        d->notify(DbfChange::Kind::Refreshed);
    if (wrote)
        d->notify(DbfChange::Kind::Deleted, recNo);
}

bool DbfTable::refresh()
{
    bool changed;
    {
        WriteLock lock(d->dbf);
        changed = d->takeInChanges();
    }
    if (changed)
        d->notify(DbfChange::Kind::Refreshed);
    return changed;
}

void DbfTable::flush()
{
    if (!d->dbf.isWritable())
        return;
    // Memo and table data reach the disk before the lock is taken to write the index.
    if (d->memo)
        d->memo->sync();
    d->dbf.sync();
    bool othersChanged;
    {
        WriteLock lock(d->dbf);
        othersChanged = d->takeInChanges();  // the .mdx holds every row there is, ours or not
        if (d->keysChanged)
            d->writeMdx();
    }
    if (othersChanged)
        d->notify(DbfChange::Kind::Refreshed);
}

// ----- tags -----

const std::vector<std::unique_ptr<DbfTag>>& DbfTable::tags() const
{
    return d->tags;
}

QList<DbfTagDef> DbfTable::tagDefs() const
{
    QList<DbfTagDef> defs;
    for (const auto& tag : d->tags)
        defs.append(tag->def());
    return defs;
}

const DbfTag* DbfTable::findTag(QStringView name) const
{
    for (const auto& tag : d->tags)
        if (tag->name().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return tag.get();
    return nullptr;
}

const DbfTag& DbfTable::tag(QStringView name) const
{
    if (const DbfTag* t = findTag(name))
        return *t;
    // The error names the .mdx path, as a missing production index does at open.
    throw DbfError(DbfError::Kind::IndexNotFound, siblingFile(d->path, QStringLiteral(".mdx")),
                   QStringLiteral("Index does not exist."));
}

// ----- listeners -----

DbfSubscription DbfTable::subscribe(std::function<void(const DbfChange&)> listener)
{
    // Ids only grow, so a stale subscription never removes a listener registered later.
    const int id = d->nextListener++;
    d->listeners.emplace(id, std::move(listener));
    // A weak pointer, so a subscription never keeps the table alive; a table dropped first makes
    // reset do nothing.
    return DbfSubscription(weak_from_this(), id);
}

DbfSubscription::DbfSubscription(std::weak_ptr<DbfTable> table, int id) : m_table(std::move(table)), m_id(id) {}

// The source is left with id 0 and no table, so its destructor removes nothing.
DbfSubscription::DbfSubscription(DbfSubscription&& other) noexcept
    : m_table(std::move(other.m_table)), m_id(std::exchange(other.m_id, 0))
{
}

DbfSubscription& DbfSubscription::operator=(DbfSubscription&& other) noexcept
{
    // Self-move is skipped; otherwise the listener held now is removed before taking over the
    // other's.
    if (this != &other) {
        reset();
        m_table = std::move(other.m_table);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

DbfSubscription::~DbfSubscription()
{
    reset();
}

void DbfSubscription::reset()
{
    // When the table is gone there is no listener to remove.
    if (auto table = m_table.lock())
        table->d->listeners.erase(m_id);
    m_table.reset();
    m_id = 0;
}

}  // namespace platform
