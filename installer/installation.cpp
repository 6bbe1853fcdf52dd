/*
 * Installs from the medium's cabinet. First the request's folders and the cabinet's member names
 * are checked and the file list is read; then the cabinet is unpacked into a temporary folder. A
 * journal places the program, language, table and picture files, makes the folders and writes the
 * settings, and is committed only at the end. A manifest in the program folder records the files,
 * folders, user data and links, keeping the folders and links of an earlier manifest; CreateLinks
 * later reads and extends that same manifest. User tables already in the data folder are kept
 * unless the user agrees to replace them.
 */
#include "installer/installation.h"

#include "consignment/usertables.h"
#include "core/fileroutines.h"
#include "installer/accessrights.h"
#include "installer/filelist.h"
#include "installer/installerror.h"
#include "installer/installjournal.h"
#include "installer/installmanifest.h"
#include "installer/installsettings.h"
#include "platform/cab/cabinet.h"
#include "platform/filecase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace installer {

using namespace Qt::Literals::StringLiterals;

namespace {

// Only cabinet files with these suffixes go to the data folder; the suffix is compared in lower
// case.
const QStringList kTableExtensions{u"dbf"_s, u"dbt"_s, u"mdx"_s, u"cpg"_s};

QString extensionOf(const QString& name)
{
    // suffix is the text after the last dot, so "ADR.DBF" gives "dbf".
    return QFileInfo(name).suffix().toLower();
}

// The user table a file of the cabinet belongs to, by its name without extension; empty for others.
QString userTableOf(const QString& name)
{
    // Stems are compared without case: a member "NOTES.MDX" would match a user table whose file is
    // "notes.dbf".
    const QString stem = QFileInfo(name).completeBaseName();
    for (const consignment::TUserTable& table : consignment::UserTables) {
        const QString file = QString::fromLatin1(table.file);
        if (QFileInfo(file).completeBaseName().compare(stem, Qt::CaseInsensitive) == 0)
            return file;
    }
    return {};
}

bool exists(const QString& path)
{
    return QFileInfo::exists(platform::ResolveFileCase(path));
}

// Names from outside decide where files go: each must be a plain name, and no two may be one file.
void checkCabinetNames(const QStringList& names, const QString& cabinet)
{
    // Names are stored in lower case, so two names that differ only in case count as duplicates.
    QSet<QString> seen;
    for (const QString& name : names) {
        if (!IsPlainFileName(name))
            throw TInstallError(u"The cabinet %1 holds the name \"%2\", which is no plain file name."_s.arg(cabinet, name));
        if (seen.contains(name.toLower()))
            throw TInstallError(u"The cabinet %1 holds the name \"%2\" twice."_s.arg(cabinet, name));
        seen.insert(name.toLower());
    }
}

// After extraction the folder must hold exactly the named members, each a plain file.
void checkUnpacked(const QString& folder, const QStringList& names, const QString& cabinet)
{
    // Hidden and system entries are listed too, so no unpacked entry escapes the check.
    const QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : found) {
        struct stat st {};
        // lstat does not follow links, so a symbolic link is not a regular file and is rejected.
        if (!names.contains(name) || ::lstat(QFile::encodeName(folder + name).constData(), &st) != 0
            || !S_ISREG(st.st_mode))
            throw TInstallError(u"The cabinet %1 unpacked %2, which it does not list as a file."_s.arg(cabinet, name));
    }
    // Every entry found is one of the names, and the names are distinct, so equal counts mean that
    // each name was unpacked.
    if (found.size() != names.size())
        throw TInstallError(u"The cabinet %1 did not unpack all its files."_s.arg(cabinet));
}

void checkFolder(const QString& folder)
{
    if (!QDir::isAbsolutePath(folder))
        throw TInstallError(u"The folder \"%1\" is no full path."_s.arg(folder));
    for (const QChar c : folder)
        if (c.unicode() < 0x20)
            throw TInstallError(u"The folder \"%1\" holds a control character."_s.arg(folder));
}

class TInstallRun {
public:
    // FolderOf turns a blank text into an empty string, which checkFolder rejects as not a full
    // path.
    explicit TInstallRun(const TInstallRequest& request)
        : m_request(request),
          m_program(FolderOf(request.programDir)),
          m_data(FolderOf(request.dataDir)),
          m_dataAccess(TAccess::PrivateData())
    {
    }

    void run()
    {
        checkFolder(m_program);
        checkFolder(m_data);
        // The data folder is private unless shared is asked for; an unknown group throws here,
        // before anything is written.
        if (m_request.shared)
            m_dataAccess = TAccess::SharedData(GroupId(m_request.group));
        const QString cabinet = m_request.medium.CabinetPath();
        QStringList names;
        try {
            names = platform::CabinetNames(cabinet);
        } catch (const platform::CabError& error) {
            throw TInstallError(QString::fromUtf8(error.what()));
        }
        checkCabinetNames(names, cabinet);
        // The file list and the user's answer both come before unpacking and before the journal
        // touches any folder.
        const auto pictures = readFileList();
        const bool replace = decideUserData();

        // The temporary folder is removed when run leaves, on success or on a throw.
        QTemporaryDir unpacked(core::AddBackslash(m_request.tempDir) + u"velmar_install-XXXXXX"_s);
        if (!unpacked.isValid())
            throw TInstallError(u"Cannot create a folder in %1: %2"_s.arg(m_request.tempDir, unpacked.errorString()));
        const QString from = unpacked.path() + u'/';
        unpack(cabinet, from, names);

        TInstallJournal journal;
        // The earlier manifest is read before any folder is made, so its folders and links can be
        // carried over.
        const TInstallManifest earlier = TInstallManifest::Read(m_program + ManifestName());
        journal.MakeFolder(m_program, TAccess::Programs());
        journal.MakeFolder(m_data, m_dataAccess);
        journal.MakeFolder(m_program + u"images/"_s, TAccess::Programs());
        journal.MakeFolder(m_program + u"doc/"_s, TAccess::Programs());

        TInstallManifest manifest;
        const auto place = [&](const QString& name, const QString& folder, const TAccess& access) {
            journal.PlaceFile(from + name, folder + name, access);
        };
        const QStringList programs = ProgramFiles();
        const QStringList languages = LanguageFiles();
        // Every program and language file must be in the cabinet; programs get executable modes,
        // language files the plain program modes.
        for (const QString& name : programs + languages) {
            if (!names.contains(name))
                throw TInstallError(u"The cabinet %1 lacks %2."_s.arg(cabinet, name));
            place(name, m_program, programs.contains(name) ? TAccess::Executable() : TAccess::Programs());
        }
        // Decided before any copy: a table this installation brings must not count as the user's.
        QSet<QString> keptTables;
        // When replace is true the set stays empty, so every user table in the cabinet is placed
        // over the existing one.
        if (!replace)
            for (const consignment::TUserTable& table : consignment::UserTables)
                if (exists(m_data + QString::fromLatin1(table.file)))
                    keptTables.insert(QString::fromLatin1(table.file));
        QStringList userFiles;
        for (const QString& name : names) {
            if (kTableExtensions.contains(extensionOf(name))) {
                const QString userTable = userTableOf(name);
                if (userTable.isEmpty()) {
                    place(name, m_data, m_dataAccess);
                } else {
                    // Kept data is never overwritten; a table the folder lacks still comes, empty.
                    if (!keptTables.contains(userTable))
                        place(name, m_data, m_dataAccess);
                    // Each user table file is recorded as user data, whether it was placed or
                    // kept.
                    userFiles << m_data + name;
                }
            }
        }
        // Each picture's folder is made through the journal before the file is placed in it.
        for (const TFileListEntry& picture : pictures) {
            journal.MakeFolder(picture.folder, TAccess::Programs());
            place(picture.name, picture.folder, TAccess::Programs());
        }

        // The settings are written only after all files have been placed.
        writeSettings(journal);
        // The user tables a kept installation brings with other letter cases count too.
        for (const QString& file : QDir(m_data).entryList(QDir::Files))
            if (!userTableOf(file).isEmpty() && !userFiles.contains(m_data + file, Qt::CaseInsensitive)
                && kTableExtensions.contains(extensionOf(file)))
                userFiles << m_data + file;

        manifest.edition = m_request.medium.EditionPrefix();
        manifest.programDir = m_program;
        manifest.dataDir = m_data;
        manifest.userData = userFiles;
        // The data folder's ADR.ini counts as user data as well.
        manifest.userData << m_data + u"ADR.ini"_s;
        // manifest.files holds everything the journal wrote except user data.
        for (const QString& file : journal.Written())
            if (!manifest.userData.contains(file))
                manifest.files << file;
        // The earlier folders come first, followed by the new ones that were not already listed.
        manifest.folders = earlier.folders;
        for (const QString& folder : journal.MadeFolders())
            if (!manifest.folders.contains(folder))
                manifest.folders << folder;
        // Links are kept from the earlier manifest, because only CreateLinks adds them.
        manifest.links = earlier.links;
        const QString manifestPath = m_program + ManifestName();
        // Like the settings files, the manifest is given to the journal with KeepCopy before it is
        // overwritten.
        journal.KeepCopy(manifestPath);
        manifest.Write(manifestPath);
        ApplyAccess(manifestPath, TAccess::Programs());
        // Commit comes last, after the manifest and its access rights are in place.
        journal.Commit();
    }

private:
    std::vector<TFileListEntry> readFileList()
    {
        QFile list(m_request.medium.FileListPath());
        if (!list.open(QIODevice::ReadOnly))
            throw TInstallError(u"Cannot read %1: %2"_s.arg(list.fileName(), list.errorString()));
        // The images folder here is the same one that run makes through the journal.
        return ParseFileList(list.readAll(), m_program + u"images/"_s, list.fileName());
    }

    bool decideUserData()
    {
        // Any user table counts: check lists, protocols and accident reports are data as much as notes.
        for (const consignment::TUserTable& table : consignment::UserTables)
            if (exists(m_data + QString::fromLatin1(table.file)))
                return m_request.replaceUserData && m_request.replaceUserData();
        return true;
    }

    void unpack(const QString& cabinet, const QString& folder, const QStringList& names)
    {
        try {
            platform::ExtractCabinet(cabinet, folder, [this](const QString& name, qint64 position, qint64 total) {
                // A member name that is not plain gets false from the callback; progress is
                // reported only for plain names.
                if (!IsPlainFileName(name))
                    return false;
                if (m_request.progress)
                    m_request.progress(name, position, total);
                return true;
            });
        } catch (const platform::CabError& error) {
            throw TInstallError(QString::fromUtf8(error.what()));
        }
        // After extraction the folder must hold exactly the listed members, each as a regular
        // file.
        checkUnpacked(folder, names, cabinet);
    }

    void writeSettings(TInstallJournal& journal)
    {
        const QString programIni = m_program + u"ADR.ini"_s;
        journal.KeepCopy(programIni);
        // The program folder's ADR.ini is given the data folder.
        WriteProgramIni(programIni, m_data);
        ApplyAccess(programIni, TAccess::Programs());

        const QString engine = m_program + u"engine.ini"_s;
        journal.KeepCopy(engine);
        WriteEngineSettings(engine);
        ApplyAccess(engine, TAccess::Programs());

        const QString userIni = m_data + u"ADR.ini"_s;
        journal.KeepCopy(userIni);
        WriteUserIni(userIni, m_data, m_program, m_request.language);
        // The user ini gets the data folder's access, so a shared group can use it.
        ApplyAccess(userIni, m_dataAccess);
    }

    // A reference: the run must not outlive the request, which holds for the temporary made in
    // Install.
    const TInstallRequest& m_request;
    QString m_program;
    QString m_data;
    TAccess m_dataAccess;
};

}  // namespace

QString FolderOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Example: " /opt//velmar/ " is trimmed, cleaned to "/opt/velmar", then passed to
    // AddBackslash; a blank text gives an empty string.
    return trimmed.isEmpty() ? QString() : core::AddBackslash(QDir::cleanPath(trimmed));
}

void Install(const TInstallRequest& request)
{
    TInstallRun(request).run();
}

void CreateLinks(const TLinkRequest& request)
{
    const QString program = FolderOf(request.programDir);
    const QString manifestPath = program + ManifestName();
    TInstallManifest manifest = TInstallManifest::Read(manifestPath);
    const QList<TDesktopLink> links = InstallationLinks(request.names, program);
    struct Place {
        QString folder;
        qsizetype count;
        mode_t mode;
        bool make;
    };
    // The desktop gets the main link when the user has a desktop folder; the menu folder is made.
    // A link on the desktop is started only when it is executable; menu entries are only read.
    const Place places[] = {{FolderOf(request.desktopDir), 1, 0755, false},
                            {FolderOf(request.menuDir), links.size(), 0644, true}};
    // The manifest is written even when a link fails, so the links made up to that point are
    // recorded.
    const auto record = [&] {
        manifest.Write(manifestPath);
    };
    for (const Place& place : places) {
        // An empty folder is skipped, and so is a desktop folder that does not exist; only the
        // menu folder is created when it is missing.
        if (place.folder.isEmpty() || (!place.make && !QFileInfo(place.folder).isDir()))
            continue;
        if (!QDir().mkpath(place.folder))
            throw TInstallError(u"Cannot create the folder %1."_s.arg(place.folder));
        for (qsizetype i = 0; i < place.count; ++i) {
            const QString path = place.folder + links[i].fileName;
            try {
                core::SaveTextToFile(path, DesktopEntryText(links[i]));
            } catch (const std::exception& error) {
                record();
                throw TInstallError(QString::fromUtf8(error.what()));
            }
            // Only the file mode applies to a link file; the 0755 folder mode is not used for it.
            ApplyAccess(path, {0755, place.mode});
            if (!manifest.links.contains(path))
                manifest.links << path;
        }
    }
    // The final write records every link that was made.
    record();
}

}  // namespace installer
