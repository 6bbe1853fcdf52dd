/*
 * Brings the files of an update list from the service into place in stages. FetchUpdateFiles
 * downloads each one to a numbered temporary file and compares its SHA-256 with the list's digest.
 * The staged files then either go into the program folder through InstallUpdateFiles or move to a
 * waiting folder through LeaveUpdateFiles, whose paths WriteUpgradeIni records.
 */
#include "core/update/updatefiles.h"

#include "core/update/tupdate.h"
#include "core/update/updatelist.h"
#include "platform/inifile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 MaxFileSize = 512LL * 1024 * 1024;

// The whole file is read through the hash; an unreadable file is reported as a failed download.
QByteArray sha256(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw TUpdateError(u"SUpdateDownloadFailed"_s, u"cannot read "_s + path);
    return hash.result();
}

}  // namespace

QList<TStagedFile> FetchUpdateFiles(TUpdate& update, const TUpdateList& list, const QString& folder)
{
    QList<TStagedFile> staged;
    for (int n = 0; n < list.files.size(); ++n) {
        const QString& name = list.files[n];
        // A temporary name: nothing the service says ever becomes a path before it is verified.
        const QString path = QDir(folder).filePath(u"file%1.part"_s.arg(n));
        QFile target(path);
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw TUpdateError(u"SUpdateDownloadFailed"_s, u"cannot write "_s + path);
        update.GetFile(name, target, MaxFileSize);
        target.close();
        // A name without a digest in the list gets an empty array, which never equals a 32-byte
        // SHA-256, so such a file is refused too.
        if (sha256(path) != list.digests.value(name))
            throw TUpdateError(u"SUpdateDigestMismatch"_s, name);
        staged.append({name, path});
    }
    return staged;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed copy
// leaves the old file in place. An existing target keeps its permissions. A new one gets read and
// write for the owner and read for others, and the updater also gets execute bits.
void InstallUpdateFiles(const QList<TStagedFile>& files, const QString& programDir)
{
    for (const TStagedFile& file : files) {
        const QString target = QDir(programDir).filePath(file.name);
        QFile source(file.path);
        QSaveFile out(target);
        if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            throw TUpdateError(u"SUpdateApplyFailed"_s, u"cannot write "_s + target);
        const QFileDevice::Permissions kept = QFile::exists(target)
                                                  ? QFile::permissions(target)
                                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Copied in pieces of 1 MiB.
        while (!source.atEnd())
            out.write(source.read(1 << 20));
        if (!out.commit())
            throw TUpdateError(u"SUpdateApplyFailed"_s, u"cannot write "_s + target);
        const QFileDevice::Permissions run = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QFile::setPermissions(target, file.name == UpdaterFileName ? kept | run : kept);
    }
}

QStringList LeaveUpdateFiles(const QList<TStagedFile>& files, const QString& waitingDir)
{
    QDir().mkpath(waitingDir);
    QStringList paths;
    for (const TStagedFile& file : files) {
        const QString target = QDir(waitingDir).filePath(file.name);
        // QFile::rename does not overwrite, so any earlier file of that name is removed first.
        QFile::remove(target);
        if (!QFile::rename(file.path, target))
            throw TUpdateError(u"SUpdateApplyFailed"_s, u"cannot write "_s + target);
        paths << target;
    }
    return paths;
}

// The section is erased first, so no entry from an earlier run remains. Entries are numbered by
// list position and the updater is skipped, so [a, updater, b] writes file0=a and file2=b and
// returns 2.
int WriteUpgradeIni(const QString& programDir, const QStringList& files)
{
    platform::TIniFile ini(QDir(programDir).filePath(u"upgrade.ini"_s));
    ini.EraseSection(u"files"_s);
    int counted = 0;
    for (int n = 0; n < files.size(); ++n) {
        if (files[n] == UpdaterFileName)
            continue;
        ini.WriteString(u"files"_s, u"file%1"_s.arg(n), files[n]);
        ++counted;
    }
    ini.UpdateFile();
    return counted;
}

}  // namespace core
