/*
 * Reads and writes the uninstaller's record as an INI file and carries out the removal it
 * describes. Each list is stored in its own section under the keys 1, 2, 3 in order, and is read
 * back in the section's key order. Uninstall removes the links, the files, the user data if asked,
 * and the record itself, collecting the paths that failed. It then tries every recorded folder,
 * longest path first, so that only folders left empty vanish.
 */
#include "installer/installmanifest.h"

#include "installer/installerror.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace installer {

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList readList(const platform::TIniFile& ini, const QString& section)
{
    QStringList values;
    for (const QString& key : ini.ReadSection(section))
        values << ini.ReadString(section, key, QString());
    return values;
}

void writeList(platform::TIniFile& ini, const QString& section, const QStringList& values)
{
    // Erasing first keeps a shorter list from leaving entries of a longer earlier one: three files
    // rewritten as two would otherwise keep key 3.
    ini.EraseSection(section);
    for (qsizetype i = 0; i < values.size(); ++i)
        ini.WriteString(section, QString::number(i + 1), values[i]);
}

// A link is removed itself; a folder in place of a file is not ours to remove.
bool removeFile(const QString& path)
{
    struct stat st {};
    // Nothing at the path counts as removed, so a file that is already gone is not reported.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return true;
    return !S_ISDIR(st.st_mode) && QFile::remove(path);
}

}  // namespace

QString ManifestName()
{
    return u"Uninstall.ini"_s;
}

TInstallManifest TInstallManifest::Read(const QString& path)
{
    TInstallManifest manifest;
    if (!QFileInfo(path).isFile())
        return manifest;
    const platform::TIniFile ini(path);
    manifest.edition = ini.ReadString(u"Install"_s, u"Edition"_s, QString());
    manifest.programDir = ini.ReadString(u"Install"_s, u"ProgramDir"_s, QString());
    manifest.dataDir = ini.ReadString(u"Install"_s, u"DataDir"_s, QString());
    manifest.files = readList(ini, u"Files"_s);
    manifest.userData = readList(ini, u"UserData"_s);
    manifest.folders = readList(ini, u"Folders"_s);
    manifest.links = readList(ini, u"Links"_s);
    return manifest;
}

void TInstallManifest::Write(const QString& path) const
{
    try {
        platform::TIniFile ini(path);
        ini.WriteString(u"Install"_s, u"Edition"_s, edition);
        ini.WriteString(u"Install"_s, u"ProgramDir"_s, programDir);
        ini.WriteString(u"Install"_s, u"DataDir"_s, dataDir);
        writeList(ini, u"Files"_s, files);
        writeList(ini, u"UserData"_s, userData);
        writeList(ini, u"Folders"_s, folders);
        writeList(ini, u"Links"_s, links);
        ini.UpdateFile();
    } catch (const std::exception& error) {
        // Any failure of the INI writer becomes a TInstallError carrying its message, so callers
        // catch one error type.
        throw TInstallError(QString::fromUtf8(error.what()));
    }
}

QStringList Uninstall(const QString& manifestPath, bool removeUserData)
{
    const TInstallManifest manifest = TInstallManifest::Read(manifestPath);
    QStringList failed;
    QStringList files = manifest.links + manifest.files;
    if (removeUserData)
        files += manifest.userData;
    // The record is on the list itself, so a failure to remove it is reported like any other path.
    files << manifestPath;
    for (const QString& file : files)
        if (!removeFile(file))
            failed << file;
    // Only folders left empty go: whatever else the user keeps there stays.
    QStringList folders = manifest.folders;
    if (removeUserData)
        folders << manifest.dataDir;
    folders << manifest.programDir;
    // A folder's path is longer than its parent's: the longest go first.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // The result of rmdir is ignored, so a folder that still holds something stays and is not
    // reported as failed.
    for (const QString& folder : folders)
        QDir().rmdir(folder);
    return failed;
}

}  // namespace installer
