/*
 * Installs into InstallMachine's temporary root and checks the result on disk. The install runs
 * through the fixture, the wizard, RunScriptedInstall or the built velmar-install program. Checks
 * cover modes, owners and groups, ini settings, dBase layouts as seen by a second reader, desktop
 * entries and the manifest. Further cases cover reinstalling over user data, failures that must
 * leave the tree equal to its snapshot, a file size limit standing for a full disk, the rail
 * edition, uninstall with and without data, and an unprivileged user. Root and non-root runs
 * expect different folders and modes, chosen by geteuid.
 */
#include "consignment/usertables.h"
#include "installer/frminstall.h"
#include "installer/installmanifest.h"
#include "installfixture.h"
#include "platform/cab/cabinet.h"
#include "platform/dbase/dbftable.h"
#include "platform/inifile.h"
#include "tests/support/dbfread.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>

namespace {

using installer::TScriptedInstall;

// Root also sets the administrator flag and the data folder in the fixture, so tests branch on it
// for expected paths and modes, and for whether shared-group cases run at all.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// lstat does not follow symbolic links, so a link reports its own mode; if the call fails, st
// stays zeroed and the mode reads as 0.
struct stat statOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

mode_t modeOf(const QString& path)
{
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type, so a setgid
    // group-shared folder reads 02770.
    return statOf(path).st_mode & 07777;
}

// Nothing below the folders may be written by users outside the owner and the group.
QStringList worldWritable(const QStringList& folders)
{
    QStringList found;
    for (const QString& folder : folders) {
        // Hidden entries and all subfolders are walked; the given folders themselves are not
        // reported, only what lies below them.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString entry = it.next(); statOf(entry).st_mode & S_IWOTH)
                found << entry;
    }
    return found;
}

// A row in each kind of user document, written as the programs write them.
void addUserDocuments(const QString& dataDir)
{
    // One field per table is enough to make each user table non-empty; later checks read back
    // chl.dbf's WAYBILL value.
    const struct {
        const char* table;
        const char* field;
        QVariant value;
    } rows[] = {
        {"NL.dbf", "ID", "N-2011/0001"},
        {"NL_POL.dbf", "NAZEV", "BENZÍN"},
        {"chl.dbf", "WAYBILL", "CL000001"},
        {"prot.dbf", "ID", 1},
        {"zon.dbf", "ID", 7},
    };
    for (const auto& row : rows) {
        auto table = platform::DbfTable::open(dataDir + row.table);
        platform::DbfRecord record = table->blankRecord();
        record.setValue(row.field, row.value);
        table->appendRecord(record);
    }
}

QStringList userTableFiles(const QString& dataDir)
{
    QStringList files;
    // Base names are compared without case, so "NL.dbf" and "nl.DBF" both count as the NL table;
    // results follow the folder's name order.
    for (const QFileInfo& info : QDir(dataDir).entryInfoList(QDir::Files, QDir::Name))
        for (const auto& table : consignment::UserTables)
            if (info.completeBaseName().compare(QFileInfo(table.file).completeBaseName(), Qt::CaseInsensitive) == 0)
                files << info.fileName();
    return files;
}

TEST(InstallationTest, ScriptedInstallLaysOutProgramsDataSettingsRightsAndLinks)
{
    InstallMachine machine;
    // Desktop and menu links are requested so they can be checked at the end; on failure the
    // collected message texts are printed.
    ASSERT_TRUE(machine.install({.desktop = true, .menu = true})) << machine.messages.join('\n').toStdString();
    const QString p = machine.programDir();
    const QString d = machine.dataDir();

    for (const QString& program : installer::ProgramFiles())
        EXPECT_EQ(modeOf(p + program), 0755u) << program.toStdString();
    EXPECT_TRUE(QFileInfo(p + "images/un.gif").isFile());
    EXPECT_TRUE(QFileInfo(p + "doc").isDir());
    EXPECT_FALSE(QFileInfo::exists(d + "dbf")) << "no stray folder below the data folder";
    EXPECT_EQ(modeOf(p + "ADR.ini"), 0644u);

    platform::TIniFile programIni(p + "ADR.ini");
    // Both AppData and Server in the program's ini name the data folder, while the user's ini
    // points DocDir at the program's doc folder and backups at "zalohy/" inside the data folder.
    EXPECT_EQ(programIni.ReadString("Dir", "AppData", ""), d);
    EXPECT_EQ(programIni.ReadString("Dir", "Server", ""), d);
    platform::TIniFile userIni(d + "ADR.ini");
    EXPECT_EQ(userIni.ReadString("Dir", "DocDir", ""), p + "doc/");
    EXPECT_EQ(userIni.ReadString("Dir", "Zalohy", ""), d + "zalohy/");
    EXPECT_EQ(userIni.ReadString("Lang", "Language", ""), "EN");
    // A fresh installation writes no Update section; the adrini tests show ReadUpdateSettings
    // writing the initial build time when that section is missing.
    EXPECT_FALSE(userIni.SectionExists("Update"));
    EXPECT_EQ(platform::TIniFile(p + "engine.ini").ReadString("DBASE", "LANGDRIVER", ""), "DB852CZ0");

    // Another dBase reader reads the reference tables and the empty user tables as our engine does.
    QStringList tables{"adr.DBF", "SYNONYM.DBF", "erg.dbf"};
    for (const consignment::TUserTable& table : consignment::UserTables)
        tables << table.file;
    const QStringList layouts = testutil::dbfreadLayouts(d, tables);
    // One layout line per table, in the same order, is needed so each line can be paired by index
    // with engineLayout for the same file.
    ASSERT_EQ(layouts.size(), tables.size());
    for (qsizetype i = 0; i < tables.size(); ++i)
        EXPECT_TRUE(layouts[i].endsWith(testutil::engineLayout(d + tables[i]))) << layouts[i].toStdString();
    EXPECT_TRUE(layouts[0].startsWith("adr.DBF ascii 34 ")) << layouts[0].toStdString();

    if (runningAsRoot()) {
        // Shared: the data folder belongs to the users' group, setgid, and group-writable.
        const gid_t users = ::getgrnam("users")->gr_gid;
        EXPECT_EQ(modeOf(d), 02770u);
        EXPECT_EQ(statOf(d).st_gid, users);
        for (const QString& file : {QString("NL.dbf"), QString("adr.DBF"), QString("ADR.ini")}) {
            EXPECT_EQ(modeOf(d + file), 0660u) << file.toStdString();
            EXPECT_EQ(statOf(d + file).st_gid, users) << file.toStdString();
        }
        EXPECT_TRUE(p.startsWith(machine.path("opt/")));
        EXPECT_TRUE(d.startsWith(machine.path("var/lib/")));
    } else {
        // Without root the data folder and its tables belong to the owner alone: 0700 for the
        // folder, 0600 for a table.
        EXPECT_EQ(modeOf(d), 0700u);
        EXPECT_EQ(modeOf(d + "NL.dbf"), 0600u);
    }
    // Checked in both runs: no entry below the programs or the data may be writable by others.
    EXPECT_EQ(worldWritable({p, d}), QStringList());

    // MenuDir takes whether the run is as root, matching the administrator flag that
    // InstallMachine::environment sets.
    const QString menu = machine.environment().MenuDir(runningAsRoot());
    // The order matters: links[1] is the main menu entry and links[2] the lexmora one, and both
    // are read below.
    const QStringList links{machine.path("home/Desktop/velmar2011de.desktop"), menu + "velmar2011de.desktop",
                            menu + "velmar2011de-lexmora.desktop", menu + "velmar2011de-pakveil.desktop"};
    for (const QString& link : links) {
        ASSERT_TRUE(QFileInfo(link).isFile()) << link.toStdString();
        // The validator runs only where it is installed; without it, only each entry's existence
        // is checked.
        if (testutil::haveProgram("desktop-file-validate")) {
            const auto checked = testutil::run("desktop-file-validate", {link});
            EXPECT_EQ(checked.exitCode, 0) << (checked.out + checked.err).toStdString();
        }
    }
    QFile main(links[1]);
    ASSERT_TRUE(main.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(main.readAll());
    EXPECT_TRUE(entry.contains("Name=Velmar 2011DE\n"));
    // Exec quotes the program path, so a program folder containing spaces still forms one
    // argument.
    EXPECT_TRUE(entry.contains("Exec=\"" + p + "velmar\"\n"));
    EXPECT_TRUE(QFileInfo(links[2]).isFile());
    // If the file cannot be opened, readAll gives empty bytes and the contains check fails.
    EXPECT_TRUE(QString::fromUtf8([&] { QFile f(links[2]); f.open(QIODevice::ReadOnly); return f.readAll(); }())
                    .contains("Name=ADR Regulations 2011DE\n"));
}

// The wizard's questions answered with No, as a user keeping the data would.
QStringList installAnsweringNo(const InstallMachine& machine)
{
    QStringList questions;
    // The form is never shown: bbNextClick and btnInstallClick run the installation directly, and
    // every question is answered No and recorded by key for the caller to compare.
    installer::TfrmInstall form(machine.environment());
    form.SetAnswers([&questions](const QString& key) {
        questions << key;
        return false;
    });
    form.bbNextClick();
    form.btnInstallClick();
    EXPECT_TRUE(form.Installed()) << machine.messages.join('\n').toStdString();
    return questions;
}

TEST(InstallationTest, UserDataAreKeptByteForByteWhicheverUserTablesHoldThem)
{
    InstallMachine machine;
    // A first installation has nothing to ask.
    EXPECT_EQ(installAnsweringNo(machine), QStringList());
    const QString d = machine.dataDir();
    // The full list of user table files after a fresh install; each later round must end with this
    // same list.
    const QString userFiles = userTableFiles(d).join(',');

    // Any user table holds data, not only the notes; kept data stay as they are, and the user tables
    // the folder lacks come back empty.
    const QStringList only[] = {{"NL", "NL_POL"}, {"chl", "prot", "zon"}};
    // Round two relies on round one's install having brought back the tables removed before it,
    // since it adds rows to them again.
    for (const QStringList& tables : only) {
        addUserDocuments(d);
        // Deletes every user table outside this round's set, so the installation finds the data
        // folder short of those tables.
        for (const QString& file : userTableFiles(d))
            if (!tables.contains(QFileInfo(file).completeBaseName(), Qt::CaseInsensitive))
                QFile::remove(d + file);
        QStringList before;
        // The first space-separated field of each line is taken as the file name; only lines for
        // the kept tables are saved, because the others are recreated.
        for (const QString& line : testutil::folderSnapshot(d))
            if (tables.contains(QFileInfo(line.section(' ', 0, 0)).completeBaseName(), Qt::CaseInsensitive))
                before << line;
        // Existing data make the installation ask "SQuestionData"; answering No must keep them.
        EXPECT_EQ(installAnsweringNo(machine), QStringList({"SQuestionData"}));
        const QStringList after = testutil::folderSnapshot(d);
        for (const QString& line : before)
            EXPECT_TRUE(after.contains(line)) << line.toStdString();
        EXPECT_EQ(userTableFiles(d).join(','), userFiles);
    }
    // Exactly one row is expected: round one deleted chl.dbf, so only the row added in round two
    // remains.
    EXPECT_EQ(testutil::dbfreadRows(d + "chl.dbf", {"WAYBILL"}), QStringList({"CL000001"}));

    // The settings of both files stay, but for the update's state of the installation replaced.
    for (const QString& path : {machine.programDir() + "ADR.ini", d + "ADR.ini"}) {
        platform::TIniFile ini(path);
        // Both ini files get a stale update stamp and a user setting. After reinstalling, the
        // Update section must be gone from both while ScaleFactor 90 stays.
        ini.WriteString("Update", "LastBuildTime", "20110101000000");
        ini.WriteString("Setting", "ScaleFactor", "90");
    }
    EXPECT_EQ(installAnsweringNo(machine), QStringList({"SQuestionData"}));
    for (const QString& path : {machine.programDir() + "ADR.ini", d + "ADR.ini"}) {
        const platform::TIniFile ini(path);
        EXPECT_FALSE(ini.SectionExists("Update")) << path.toStdString();
        EXPECT_EQ(ini.ReadString("Setting", "ScaleFactor", ""), "90") << path.toStdString();
    }

    // Asked to replace them, the installation brings the cabinet's empty tables.
    ASSERT_TRUE(machine.install({.replaceUserData = true}));
    // With replaceUserData no question is answered and chl.dbf comes back with no rows.
    EXPECT_EQ(testutil::dbfreadRows(d + "chl.dbf", {"WAYBILL"}), QStringList());
}

// A medium of its own: the build's files, linked, with a cabinet or "R.ini" of the test's choosing.
QString mediumWith(const InstallMachine& machine, const QString& name, const QList<platform::CabMember>& cabinet = {},
                   bool rail = false)
{
    // The folder lies below the machine's root, so the snapshots in the failure test include it.
    const QString folder = machine.path(name + "/");
    QDir().mkpath(folder);
    QStringList files = installer::LanguageFiles();
    files << "filelist.txt";
    if (cabinet.isEmpty())
        files << "Velmar.cab";
    else
        platform::WriteCabinet(folder + "Velmar.cab", cabinet);
    // Symbolic links to the build's files avoid copying them. With no cabinet members the built
    // Velmar.cab is linked; otherwise the newly written cabinet stands in its place.
    for (const QString& file : files)
        QFile::link(testutil::binPath(file), folder + file);
    // An empty R.ini is enough; the rail test expects it to switch the links and manifest to the
    // rail edition.
    if (rail)
        QFile(folder + "R.ini").open(QIODevice::WriteOnly);
    return folder;
}

TEST(InstallationTest, AFailedInstallationLeavesNothingAndSaysWhichFile)
{
    InstallMachine machine;
    // A plain file named "file", so the case with data folder "file/dbf/" cannot create its
    // folder.
    QFile(machine.path("file")).open(QIODevice::WriteOnly);
    const QString un = testutil::binPath("images/un.gif");
    // The cabinet keeps folder separators as backslashes.
    const struct {
        const char* what;
        QString medium;
        TScriptedInstall script;
        QString named;
    } cases[] = {
        {"a member leaving the folder", mediumWith(machine, "dotdot", {{"velmar", un}, {"../x", un}}), {}, "\"..\\x\""},
        {"an absolute member", mediumWith(machine, "absolute", {{"/tmp/x", un}}), {}, "\"\\tmp\\x\""},
        {"one member twice", mediumWith(machine, "twice", {{"adr.dbf", un}, {"ADR.DBF", un}}), {}, "\"ADR.DBF\" twice"},
        {"a program folder that cannot be made", testutil::binPath({}), {.programDir = "/proc/velmar-install-test/"},
         "/proc/velmar-install-test"},
        {"a data folder below a file", testutil::binPath({}), {.dataDir = machine.path("file/dbf/")},
         machine.path("file/dbf")},
        {"a group the machine lacks", testutil::binPath({}), {.shared = true, .group = "no-such-group-here"},
         "no-such-group-here"},
    };
    // One snapshot taken before all cases; each failure must leave the root exactly so, including
    // the medium folders made above.
    const QStringList before = treeSnapshot(machine.path());
    for (const auto& c : cases) {
        // Only root runs use the shared group layout, so the missing-group case is skipped
        // otherwise.
        if (!runningAsRoot() && c.script.shared)
            continue;
        // Cleared per case, so each failure must produce exactly one message of its own.
        machine.messages.clear();
        EXPECT_FALSE(installer::RunScriptedInstall(machine.environment(c.medium), c.script)) << c.what;
        ASSERT_EQ(machine.messages.size(), 1) << c.what;
        EXPECT_TRUE(machine.messages[0].startsWith("The installation failed; everything it added was removed.\n")) << c.what;
        EXPECT_TRUE(machine.messages[0].contains(c.named)) << c.what << ": " << machine.messages[0].toStdString();
        EXPECT_EQ(treeSnapshot(machine.path()), before) << c.what;
    }
}

TEST(InstallationTest, ADiskThatFillsUpStopsTheInstallationCleanly)
{
    InstallMachine machine;
    const QStringList before = treeSnapshot(machine.path());
    // Writes beyond the limit fail as on a full disk.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default ends the process; ignored, the write
    // fails with an error the installer must handle.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 256 KiB, so the limit is hit while Velmar.cab is being processed, which the message must
    // name.
    small.rlim_cur = 256 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool installed = machine.install();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_FALSE(installed);
    ASSERT_EQ(machine.messages.size(), 1);
    EXPECT_TRUE(machine.messages[0].contains("Velmar.cab")) << machine.messages[0].toStdString();
    EXPECT_EQ(treeSnapshot(machine.path()), before);
}

TEST(InstallationTest, AFailureHalfWayPutsTheEarlierInstallationBack)
{
    InstallMachine machine;
    ASSERT_TRUE(machine.install({.menu = true}));
    const QString p = machine.programDir();
    const QString d = machine.dataDir();
    addUserDocuments(d);
    // The last file of the list meets a folder in its place, after everything else was copied.
    const QStringList pictures = QDir(p + "images").entryList(QDir::Files, QDir::Name);
    const QString obstacle = p + "images/" + pictures.last();
    // The machine's "tmp" folder is left out of both snapshots. This one is taken while the
    // picture is still intact, so it describes the earlier installation.
    const QStringList before = treeSnapshot(machine.path(), {"tmp"});
    ASSERT_TRUE(QFile::remove(obstacle));
    ASSERT_TRUE(QDir().mkdir(obstacle));

    // With replaceUserData set, the rollback must also bring back the user rows added above.
    EXPECT_FALSE(machine.install({.replaceUserData = true}));
    ASSERT_EQ(machine.messages.size(), 1);
    EXPECT_TRUE(machine.messages[0].contains(obstacle)) << machine.messages[0].toStdString();
    // The picture is put back with its bytes and a sibling's mode, so the two snapshots can match
    // only if everything else was restored.
    QDir().rmdir(obstacle);
    QFile::copy(testutil::binPath("images/" + pictures.last()), obstacle);
    QFile::setPermissions(obstacle, QFileInfo(p + "images/" + pictures.first()).permissions());
    QStringList after = treeSnapshot(machine.path(), {"tmp"});
    // The restored picture differs only by its new copy's time, which the snapshot does not hold.
    EXPECT_EQ(after, before);
}

TEST(InstallationTest, TheRailEditionNamesItsLinksAndRecordAfterTheRailProduct)
{
    InstallMachine machine;
    const QString medium = mediumWith(machine, "rail", {}, true);
    // A folder from the browse button comes without its trailing separator.
    const QString p = machine.path("Velmar2011DE/");
    // The program folder is given without a trailing separator while p has one, so the installed
    // file is found only if the installer adds it.
    ASSERT_TRUE(installer::RunScriptedInstall(machine.environment(medium),
                                              {.programDir = machine.path("Velmar2011DE"), .menu = true}));
    EXPECT_TRUE(QFileInfo(p + "velmar").isExecutable());
    const QString menu = machine.environment().MenuDir(runningAsRoot());
    QFile link(menu + "tarnel2011de-lexmora.desktop");
    ASSERT_TRUE(link.open(QIODevice::ReadOnly));
    EXPECT_TRUE(link.readAll().contains("Name=RID Regulations 2011DE\n"));
    EXPECT_TRUE(QFileInfo(menu + "tarnel2011de.desktop").isFile());
    EXPECT_FALSE(QFileInfo::exists(menu + "velmar2011de.desktop"));
    // The manifest written beside the programs records the edition as "RID".
    EXPECT_EQ(installer::TInstallManifest::Read(p + "Uninstall.ini").edition, "RID");
}

TEST(InstallationTest, UninstallRemovesWhatTheInstallationMadeAndKeepsUserDataUnlessAsked)
{
    InstallMachine machine;
    ASSERT_TRUE(machine.install({.desktop = true, .menu = true}));
    const QString p = machine.programDir();
    const QString d = machine.dataDir();
    addUserDocuments(d);
    // The files expected to survive uninstall: every user table plus the user's ADR.ini.
    const QStringList userData = userTableFiles(d) << "ADR.ini";

    auto removed = testutil::run(p + "velmar-uninstall", {"--scripted"});
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(p)) << "programs, settings, pictures and their folders";
    EXPECT_FALSE(QFileInfo::exists(machine.path("home/Desktop/velmar2011de.desktop")));
    EXPECT_EQ(QDir(machine.environment().MenuDir(runningAsRoot())).entryList(QDir::Files), QStringList());
    QStringList left = QDir(d).entryList(QDir::Files);
    QStringList expected = userData;
    // Both lists are sorted so the comparison ignores order.
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(testutil::dbfreadRows(d + "chl.dbf", {"WAYBILL"}), QStringList({"CL000001"}));

    // Installed again over the kept data, then removed with them.
    ASSERT_TRUE(machine.install());
    // With --remove-data the data folder goes as well as the programs.
    removed = testutil::run(p + "velmar-uninstall", {"--scripted", "--remove-data"});
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(d));
    EXPECT_FALSE(QFileInfo::exists(p));
}

TEST(InstallationTest, TheProgramInstallsForAnUnprivilegedUserIntoTheHome)
{
    InstallMachine machine;
    const QString home = machine.path("home");
    QStringList command{testutil::binPath("velmar-install"), "--scripted", "--desktop", "--menu"};
    uid_t user = ::geteuid();
    // As root, the install runs as nobody through setpriv, after nobody is given the root, home,
    // Desktop and tmp folders so it can write into them.
    if (runningAsRoot()) {
        // As nobody, in a home of its own.
        const struct passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        user = nobody->pw_uid;
        for (const QString& folder : {machine.path(), home, home + "/Desktop", machine.path("tmp")})
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), user, nobody->pw_gid), 0);
        command = QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"} + command;
    }
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("TMPDIR", machine.path("tmp"));
    // These variables are removed so values from the test's own environment cannot point the
    // user's folders away from the HOME given here.
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        environment.remove(variable);
    install.setProcessEnvironment(environment);
    // takeFirst removes the program from the list, so the rest are its arguments, whether that is
    // setpriv or velmar-install.
    install.start(command.takeFirst(), command);
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    // The per-user layout: programs in the home's share folder and data in "dbf/" below them.
    const QString p = home + "/.local/share/Velmar2011DE/";
    const QString d = p + "dbf/";
    EXPECT_EQ(modeOf(p + "velmar"), 0755u);
    EXPECT_EQ(statOf(p + "velmar").st_uid, user);
    EXPECT_EQ(modeOf(p + "ADR.ini"), 0644u);
    EXPECT_EQ(modeOf(d), 0700u);
    for (const char* file : {"NL.dbf", "LANG.dbf", "ADR.ini"}) {
        EXPECT_EQ(modeOf(d + file), 0600u) << file;
        EXPECT_EQ(statOf(d + file).st_uid, user) << file;
    }
    EXPECT_TRUE(QFileInfo(home + "/Desktop/velmar2011de.desktop").isFile());
    EXPECT_TRUE(QFileInfo(home + "/.local/share/applications/velmar2011de-pakveil.desktop").isFile());
    EXPECT_EQ(worldWritable({p, d}), QStringList());
}

}  // namespace
