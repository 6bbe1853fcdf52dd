/*
 * Tests the mainwindow ini readers and writers against core::Run(), the shared run state they
 * fill. ReadProgramFolders and ReadUpdateSettings read the program's ini, and ReadNetDir and
 * ReadUserSettings read the user's. WriteScreenSize and WriteUserSettings write back. Because
 * Run() persists from test to test, each test sets the fields it relies on. The net folder is read
 * after the data folder, since its default is DataDir plus "netdir/".
 */
#include "mainwindow/adrini.h"

#include "core/config.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// An ASSERT in a void helper returns only from the helper, so a failed open leaves the test
// running without the file.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

TEST(AdrIniTest, MissingFilesGiveEveryDefault)
{
    QTemporaryDir dir;
    // The special folders are set first, since the defaults checked below come from
    // CommonAppDataDir, PersonalDir, TempDir and ProgramDir.
    core::InitSpecialFolders();
    // With no language in the user's ini, this system language becomes UILanguage, as checked
    // below as "CZ" with index 0.
    core::Run().SystemLanguage = "CZ";
    {
        // Scoped so this TIniFile is destroyed before a second one reads the same file for the
        // written build time.
        platform::TIniFile program(dir.filePath("program.ini"));
        ReadProgramFolders(program);
        ReadUpdateSettings(program);
    }
    EXPECT_EQ(core::Run().DataDir, core::Run().CommonAppDataDir + "Velmar2011/dbf/");
    EXPECT_EQ(core::Run().DatabaseDir, core::Run().DataDir);
    EXPECT_FALSE(core::Run().DebugLogEnabled);
    EXPECT_TRUE(core::Run().CheckUpdates);
    EXPECT_EQ(core::Run().LastBuildTime, 20070413132100);
    // The initial build time is written back.
    EXPECT_EQ(platform::TIniFile(dir.filePath("program.ini")).ReadString("Update", "LastBuildTime", ""),
              "20070413132100");

    platform::TIniFile user(dir.filePath("user.ini"));
    ReadNetDir(user);
    ReadUserSettings(user);
    EXPECT_EQ(core::Run().NetDir, core::Run().DataDir + "netdir/");
    EXPECT_EQ(core::Run().BackupDir, core::Run().PersonalDir + "Velmar/zalohy/");
    EXPECT_EQ(core::Run().HtmlDir, core::Run().TempDir);
    EXPECT_EQ(core::Run().DocDir, core::Run().ProgramDir + "doc/");
    EXPECT_TRUE(core::Run().MaxWindow);
    EXPECT_EQ(core::Run().ScaleFactor, 100);
    EXPECT_FALSE(core::Run().AutoPrintEnabled);
    EXPECT_EQ(core::Run().LastMatter, "0004");
    EXPECT_EQ(core::Run().CmrSecondLanguage, 1);  // English beside German
    EXPECT_EQ(core::Run().UILanguage, "CZ");
    EXPECT_EQ(core::Run().LanguageIndex, 0);
    EXPECT_TRUE(core::Run().HtmlFromFile);
    EXPECT_TRUE(core::Run().InspectionAuthority.isEmpty());
}

TEST(AdrIniTest, StoredValuesAreRead)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("program.ini"),
              "[Dir]\nAppData=/srv/velmar\nServer=/srv/tables/\n[Log]\nLog=1\n[Setting]\nCheckUpdates=0\n"
              "[Update]\nLastBuildTime=20110501120000\n");
    writeFile(dir.filePath("user.ini"),
              "[dir]\nNetDir=\nZalohy=/b\n[Setting]\nMaxWindow=0\nScaleFactor=80\n[Print]\nAutoPrint=1\n"
              "CMRSecondLang=FR\n[policie]\nKontrolniOrgan=Police\\nPraha\n[main]\nLastMatter=120301\n"
              "[Lang]\nLanguage=sk\n[HTML]\nFromFile=0\n");
    {
        platform::TIniFile program(dir.filePath("program.ini"));
        ReadProgramFolders(program);
        ReadUpdateSettings(program);
    }
    EXPECT_EQ(core::Run().DataDir, "/srv/velmar/");
    EXPECT_EQ(core::Run().DatabaseDir, "/srv/tables/");
    EXPECT_TRUE(core::Run().DebugLogEnabled);
    EXPECT_FALSE(core::Run().CheckUpdates);
    EXPECT_EQ(core::Run().LastBuildTime, 20110501120000);
    // A build time of an update is not overwritten.
    EXPECT_EQ(platform::TIniFile(dir.filePath("program.ini")).ReadString("Update", "LastBuildTime", ""),
              "20110501120000");
    // Reset, so logging switched on by this ini does not carry into later tests through the shared
    // state.
    core::Run().DebugLogEnabled = false;

    platform::TIniFile user(dir.filePath("user.ini"));
    ReadNetDir(user);
    ReadUserSettings(user);
    EXPECT_EQ(core::Run().NetDir, "/srv/velmar/netdir/");  // an empty value takes the default
    EXPECT_EQ(core::Run().BackupDir, "/b/");
    EXPECT_FALSE(core::Run().MaxWindow);
    EXPECT_EQ(core::Run().ScaleFactor, 80);
    EXPECT_TRUE(core::Run().AutoPrintEnabled);
    EXPECT_EQ(core::Run().CmrSecondLanguage, 3);
    EXPECT_EQ(core::Run().InspectionAuthority, "Police\nPraha");
    EXPECT_EQ(core::Run().LastMatter, "120301");
    EXPECT_EQ(core::Run().UILanguage, "SK");
    EXPECT_FALSE(core::Run().HtmlFromFile);
}

TEST(AdrIniTest, UnknownLanguageFallsBackToTheHomeLanguage)
{
    // Two unknown codes and an empty value; with SystemLanguage cleared, each falls back to "DE"
    // at index 2.
    for (const char* stored : {"HU", "SWE", ""}) {
        QTemporaryDir dir;
        writeFile(dir.filePath("user.ini"), QByteArray("[Lang]\nLanguage=") + stored + "\n");
        core::Run().SystemLanguage = "";
        ReadUserSettings(platform::TIniFile(dir.filePath("user.ini")));
        EXPECT_EQ(core::Run().UILanguage, "DE") << stored;
        EXPECT_EQ(core::Run().LanguageIndex, 2) << stored;
    }
}

TEST(AdrIniTest, ExitWritesReadBackEqual)
{
    QTemporaryDir dir;
    core::Run().DataDir = dir.path() + "/";
    core::Run().PrivateDir = "/tmp/p/";
    core::Run().NetDir = "/n/";
    core::Run().BackupDir = "/b/";
    core::Run().FloppyDir = "/f/";
    core::Run().UILanguage = "PL";
    core::Run().AutoPrintEnabled = true;
    {
        platform::TIniFile user(UserIniPath());
        WriteScreenSize(user, QSize(1920, 1080));
        WriteUserSettings(user, "120301");
    }
    // Cleared before reading back, so matching values can only come from the file that was
    // written.
    core::Run().NetDir.clear();
    core::Run().BackupDir.clear();
    core::Run().UILanguage.clear();
    core::Run().AutoPrintEnabled = false;
    platform::TIniFile user(UserIniPath());
    ReadNetDir(user);
    ReadUserSettings(user);
    EXPECT_EQ(core::Run().NetDir, "/n/");
    EXPECT_EQ(core::Run().BackupDir, "/b/");
    EXPECT_EQ(core::Run().FloppyDir, "/f/");
    EXPECT_EQ(core::Run().UILanguage, "PL");
    EXPECT_TRUE(core::Run().AutoPrintEnabled);
    EXPECT_EQ(core::Run().LastMatter, "120301");
    // The temporary folder is written from PrivateDir under the "Dir" section as TemporaryDir.
    EXPECT_EQ(user.ReadString("Dir", "TemporaryDir", ""), "/tmp/p/");
    EXPECT_EQ(user.ReadInteger("Screen", "Width", 0), 1920);
    EXPECT_EQ(user.ReadInteger("Screen", "Height", 0), 1080);
}

TEST(AdrIniTest, ProgramFolderThatRefusesTheBuildTimeIsLoggedNotFatal)
{
    QTemporaryDir state;
    core::Run().StateDir = state.path() + "/";
    core::Run().DebugLogEnabled = false;
    // A folder the user cannot write into behaves as one that is not there: the write fails.
    platform::TIniFile program(state.filePath("absent/ADR.ini"));
    EXPECT_NO_THROW(ReadUpdateSettings(program));
    EXPECT_EQ(core::Run().LastBuildTime, 20070413132100);
    // The failure is logged into the state folder's log even though DebugLogEnabled is false, and
    // the log names the ini path.
    QFile log(core::Run().StateDir + "Velmar2003.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("absent/ADR.ini"));
}
