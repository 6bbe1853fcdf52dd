/*
 * Checks how the packagings viewer reads its start. ParsePackagingCommandLine turns the arguments
 * into a language and a first code, using the settings' language passed to it when the arguments
 * give none it can use. ReadPackagingSettings reads the folders, the HTML mode and the language
 * from the program's ADR.ini and the data folder's ADR.ini, and it creates the data folder when it
 * is missing. The settings test writes both files into a temporary root after pointing
 * core::Run().ProgramDir there.
 */
#include "viewers/packagings/packagingstart.h"

#include "core/runstate.h"
#include "core/specialfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace packagings;

TEST(PackagingCommandLineTest, LanguageAndFirstCode)
{
    struct Case {
        QStringList parameters;
        TPackagingStart start;
    };
    // The language is upper-cased and falls back to the passed SK, and the code defaults to 1A1; a
    // code starting with the digit 0 becomes the letter O, and 31HA1 is read as 31HZ1.
    const Case cases[] = {
        {{}, {"SK", "1A1"}},
        {{"EN"}, {"EN", "1A1"}},
        {{"FR", "4G"}, {"FR", "4G"}},
        {{"pl", "4g"}, {"PL", "4G"}},
        // A language the texts do not have keeps the settings' one.
        {{"HU", "4G"}, {"SK", "4G"}},
        {{"", "4G"}, {"SK", "4G"}},
        // The code is read as the messages carry it.
        {{"CZ", "0A1"}, {"CZ", "OA1"}},
        {{"CZ", "31HA1"}, {"CZ", "31HZ1"}},
        {{"CZ", "31HZ1"}, {"CZ", "31HZ1"}},
        {{"CZ", " "}, {"CZ", "1A1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParsePackagingCommandLine(c.parameters, "SK"), c.start) << c.parameters.join(' ').toStdString();
}

TEST(PackagingSettingsTest, FoldersHtmlModeAndLanguageFromBothIniFiles)
{
    QTemporaryDir root;
    core::Run().ProgramDir = root.path() + "/prog/";
    const QString data = root.path() + "/data/";
    QDir().mkpath(core::Run().ProgramDir);
    auto write = [](const QString& path, const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    };
    // Server is given as data plus db with no trailing slash, and DatabaseDir is expected to gain
    // one, as data/db/.
    write(core::Run().ProgramDir + "ADR.ini", QString("[Dir]\nAppData=%1\nServer=%1db\n").arg(data));

    // The data folder is made when missing.
    ReadPackagingSettings();
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_EQ(core::Run().DatabaseDir, data + "db/");

    struct Case {
        QString userIni;
        QString language;
        bool fromFile;
    };
    const Case cases[] = {
        {"[Lang]\nLanguage=DE\n", "DE", true},
        {"[Lang]\nLanguage=fr\n[HTML]\nFromFile=0\n", "FR", false},
        // A language the texts do not have would fail every text: English.
        {"[Lang]\nLanguage=SWE\n", "EN", true},
    };
    for (const Case& c : cases) {
        write(data + "ADR.ini", c.userIni);
        EXPECT_EQ(ReadPackagingSettings(), c.language) << c.userIni.toStdString();
        EXPECT_EQ(core::Run().HtmlFromFile, c.fromFile) << c.userIni.toStdString();
    }
    // core::Run() is shared by all tests, and the second case leaves HtmlFromFile false, so it is
    // set back to true here.
    core::Run().HtmlFromFile = true;
}
