/*
 * Backs up the user tables named by UserBackupFiles into a cabinet archive and restores them from
 * one. Restore first checks the names in the archive and extracts it into a staging folder inside
 * the database folder. It then checks that every extracted file is expected and every table reads,
 * and calls closeTables. Next it checks that the live tables open exclusively, and finally swaps
 * the files in by rename, setting the old ones aside. Every failure is reported as a
 * TUserDataError carrying a text key and its arguments.
 */
#include "mainwindow/userbackup.h"

#include "core/config.h"
#include "core/fileroutines.h"
#include "platform/dbase/dbftable.h"
#include "platform/filecase.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

// what() reads as the key followed by its arguments, such as "SBadName: x.dbf".
TUserDataError::TUserDataError(const QString& key, const QStringList& args)
    : std::runtime_error((key + u": "_s + args.join(u", "_s)).toStdString()), m_key(key), m_args(args)
{
}

namespace {

QString listedName(const QString& name)
{
    // Matching ignores case, but the list's own spelling is returned, so restored files are named
    // as in the list.
    for (const QString& listed : UserBackupFiles())
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return listed;
    return {};
}

// Only listed names, each once: no path, nothing that could lead out of the folder it is extracted to.
void checkNames(const QStringList& names)
{
    QStringList seen;
    for (const QString& name : names) {
        // Names that differ only in case count as duplicates.
        if (listedName(name).isEmpty() || seen.contains(name, Qt::CaseInsensitive))
            throw TUserDataError(u"SBadName"_s, {name});
        seen << name;
    }
}

bool renameOver(const QString& from, const QString& to)
{
    // Returns false on failure with errno set, which moveIn reports.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Every extracted file must be a regular file of a listed name, and every table must open and read.
void checkStaged(const QString& folder, const QStringList& names)
{
    // Hidden and system entries are listed too, so nothing extracted escapes the check; symlinks
    // are rejected.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (entry.isSymLink() || !entry.isFile() || !names.contains(entry.fileName()))
            throw TUserDataError(u"SBadName"_s, {entry.fileName()});
    for (const QString& name : names) {
        if (!name.endsWith(u".dbf"_s, Qt::CaseInsensitive))
            continue;
        try {
            const auto table = platform::DbfTable::open(QDir(folder).filePath(name), {.exclusive = true});
            QVariantList row;
            // Every record is read now, so a damaged table is found before any live file is
            // touched.
            for (int r = 1; r <= table->recordCount(); ++r)
                table->readValues(r, row);
        } catch (const std::exception& error) {
            // A DbfError gives its own message; any other exception gives what().
            const auto* dbf = dynamic_cast<const platform::DbfError*>(&error);
            throw TUserDataError(u"SDamagedTable"_s, {name, dbf ? dbf->message() : QString::fromUtf8(error.what())});
        }
    }
}

// The user tables about to be replaced must be free: an exclusive open fails while anyone holds one.
void checkFree(const QString& databaseDir, const QStringList& names)
{
    for (const QString& name : names) {
        const QString path = platform::ResolveFileCase(databaseDir + name);
        // Tables missing from the folder have nothing to replace and are skipped.
        if (!name.endsWith(u".dbf"_s, Qt::CaseInsensitive) || !QFileInfo::exists(path))
            continue;
        try {
            // The opened table is dropped at once; only a failure to open matters here.
            platform::DbfTable::open(path, {.exclusive = true, .ignoreIndex = true});
        } catch (const platform::DbfError& error) {
            throw TUserDataError(u"STableInUse"_s, {name, error.message()});
        }
    }
}

// Moves the staged files in, the current ones aside first; undoes every move when one fails.
class TSwap {
public:
    TSwap(const QString& databaseDir, QTemporaryDir& aside) : m_dir(databaseDir), m_aside(aside) {}
    ~TSwap()
    {
        // Without commit, the destructor rolls back; an exception from moveIn therefore undoes
        // every earlier move.
        if (!m_done)
            undo();
    }

    void moveIn(const QString& staged, const QString& name)
    {
        const QString target = platform::ResolveFileCase(m_dir + name);
        if (QFileInfo::exists(target)) {
            // The old file goes into the aside folder under its own file name.
            const QString aside = QDir(m_aside.path()).filePath(QFileInfo(target).fileName());
            if (!renameOver(target, aside))
                throw TUserDataError(u"SCannotReplace"_s, {name, QString::fromLocal8Bit(std::strerror(errno))});
            // Recorded only once the rename has succeeded, so undo moves back only files that were
            // really set aside.
            m_asides.emplace_back(aside, target);
        }
        if (!renameOver(staged, target))
            throw TUserDataError(u"SCannotReplace"_s, {name, QString::fromLocal8Bit(std::strerror(errno))});
        m_movedIn << target;
    }
    void commit() { m_done = true; }

private:
    void undo()
    {
        // Files moved in are removed first, so that the set-aside originals can be renamed back
        // into their place.
        for (const QString& file : std::as_const(m_movedIn))
            QFile::remove(file);
        for (const auto& [aside, target] : m_asides)
            if (!renameOver(aside, target))
                m_aside.setAutoRemove(false);  // the only copy: keep it for the user
    }

    QString m_dir;
    QTemporaryDir& m_aside;
    QStringList m_movedIn;
    std::vector<std::pair<QString, QString>> m_asides;
    bool m_done = false;
};

}  // namespace

QStringList UserBackupFiles()
{
    QStringList files;
    // Both configured lists together, with the NL files first.
    for (const QString& file : core::BackupFilesNL)
        files << file;
    for (const QString& file : core::BackupFilesChecks)
        files << file;
    return files;
}

QString BackupArchiveName(const QDate& date)
{
    // The date is written as eight digits: year, month, day.
    return u"zal"_s + date.toString(u"yyyyMMdd"_s) + u".cab"_s;
}

void BackupUserTables(const QString& databaseDir, const QString& archivePath, const platform::CabProgress& progress)
{
    const QString dir = core::AddBackslash(databaseDir);
    QList<platform::CabMember> members;
    for (const QString& name : UserBackupFiles()) {
        const QString path = platform::ResolveFileCase(dir + name);
        // Files missing from the folder are left out of the archive.
        if (QFileInfo(path).isFile())
            members.append({name, path});
    }
    try {
        platform::WriteCabinet(archivePath, members, progress);
    } catch (const platform::CabError& error) {
        throw TUserDataError(u"SBackupFailed"_s, {archivePath, QString::fromUtf8(error.what())});
    }
}

void RestoreUserTables(const QString& databaseDir, const QString& archivePath, const std::function<void()>& closeTables)
{
    const QString dir = core::AddBackslash(databaseDir);
    QStringList names;
    try {
        names = platform::CabinetNames(archivePath);
    } catch (const platform::CabError& error) {
        throw TUserDataError(u"SArchiveUnreadable"_s, {archivePath, QString::fromUtf8(error.what())});
    }
    // The names are checked before anything is extracted.
    checkNames(names);

    // Staged and set aside in the database folder itself, so that every move is a rename.
    QTemporaryDir staging(dir + u".restore-XXXXXX"_s);
    QTemporaryDir aside(dir + u".aside-XXXXXX"_s);
    // When either folder could not be made, both error strings are reported together.
    if (!staging.isValid() || !aside.isValid())
        throw TUserDataError(u"SCannotReplace"_s, {databaseDir, staging.errorString() + aside.errorString()});
    try {
        platform::ExtractCabinet(archivePath, staging.path());
    } catch (const platform::CabError& error) {
        throw TUserDataError(u"SExtractFailed"_s, {archivePath, QString::fromUtf8(error.what())});
    }
    checkStaged(staging.path(), names);

    // closeTables may be empty; when set, it runs before the free check so that this program's own
    // opens do not fail it.
    if (closeTables)
        closeTables();
    checkFree(dir, names);
    TSwap swap(dir, aside);
    for (const QString& name : names)
        swap.moveIn(QDir(staging.path()).filePath(name), listedName(name));
    // After commit, the aside folder and its old files are removed with the QTemporaryDir, as is
    // the staging folder.
    swap.commit();
}

}  // namespace mainwindow
