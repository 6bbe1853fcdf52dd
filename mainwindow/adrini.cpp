/*
 * Reads the settings of the program ini and the user ini into the run state that core::Run()
 * returns, and writes some of them back. The order of calls matters. ReadProgramFolders sets
 * DataDir, and UserIniPath and the NetDir default both build on it. Every folder passes through
 * readFolder, so it ends with a separator and an empty entry takes its default.
 */
#include "mainwindow/adrini.h"

#include "core/config.h"
#include "core/fileroutines.h"
#include "core/logs.h"
#include "core/regulationselect.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/inifile.h"

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

QString productFolderName()
{
    return core::ProductNames[core::ProductIndex];
}

// A folder setting: the stored value with its trailing separator, or the default when empty.
QString readFolder(const platform::TIniFile& ini, const QString& section, const QString& key, const QString& fallback)
{
    // Trimmed first, so an entry of only spaces counts as empty and takes the fallback.
    const QString value = ini.ReadString(section, key, QString()).trimmed();
    return core::AddBackslash(value.isEmpty() ? fallback : value);
}

bool isLanguageColumn(const QString& code)
{
    // An exact, case-sensitive match, which is why the caller upper-cases the code first.
    return std::find(core::LanguageCodes.begin(), core::LanguageCodes.end(), code) != core::LanguageCodes.end();
}

// Logged whatever the log switch says: the user should find why a setting did not stick.
void logStartProblem(const QString& text)
{
    // A log that cannot be written must not stop the start, so it becomes only a warning.
    try {
        core::AppendTempLog(u"Velmar2003.log"_s, text);
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

}  // namespace

QString ProgramIniPath()
{
    return core::Run().ProgramDir + u"ADR.ini"_s;
}

QString UserIniPath()
{
    return core::Run().DataDir + u"ADR.ini"_s;
}

void ReadProgramFolders(const platform::TIniFile& programIni)
{
    // The default data folder is common application data, then product name plus year, then
    // "dbf/".
    const QString defaultData = core::Run().CommonAppDataDir + productFolderName()
                                + core::ProductYears[core::ProductYearIndex] + u"/dbf/"_s;
    core::Run().DataDir = readFolder(programIni, u"Dir"_s, u"AppData"_s, defaultData);
    // DatabaseDir defaults to the DataDir read on the line above, so the two lines must stay in
    // this order.
    core::Run().DatabaseDir = readFolder(programIni, u"Dir"_s, u"Server"_s, core::Run().DataDir);
    core::Run().DebugLogEnabled = programIni.ReadBool(u"Log"_s, u"Log"_s, false);
}

void ReadUpdateSettings(platform::TIniFile& programIni)
{
    core::Run().CheckUpdates = programIni.ReadBool(u"Setting"_s, u"CheckUpdates"_s, true);
    const auto stored = platform::ParseIniInteger(
        programIni.ReadString(u"Update"_s, u"LastBuildTime"_s, QString::number(InitialLastBuildTime)));
    core::Run().LastBuildTime = stored.value_or(InitialLastBuildTime);
    // Any other stored value leaves the file untouched.
    if (core::Run().LastBuildTime != InitialLastBuildTime)
        return;
    // The program folder of an installation is often not the user's to write: the key is a
    // convenience for the update, so a failed write is logged and the start goes on.
    programIni.WriteInt64(u"Update"_s, u"LastBuildTime"_s, InitialLastBuildTime);
    try {
        programIni.UpdateFile();
    } catch (const std::exception& error) {
        logStartProblem(QString::fromUtf8(error.what()));
    }
}

void ReadNetDir(const platform::TIniFile& userIni)
{
    // The fallback builds on DataDir, so ReadProgramFolders must have run first.
    core::Run().NetDir = readFolder(userIni, u"Dir"_s, u"NetDir"_s, core::Run().DataDir + u"netdir/"_s);
}

void ReadUserSettings(const platform::TIniFile& userIni)
{
    // The default backup folder is the personal folder plus the product name plus "/zalohy/".
    core::Run().BackupDir = readFolder(userIni, u"Dir"_s, u"Zalohy"_s, core::Run().PersonalDir + productFolderName() + u"/zalohy/"_s);
    core::Run().FloppyDir = readFolder(userIni, u"Dir"_s, u"Disketa"_s, u"/media/"_s);
    core::Run().HtmlDir = readFolder(userIni, u"Dir"_s, u"HtmlDir"_s, core::Run().TempDir);
    core::Run().DocDir = readFolder(userIni, u"Dir"_s, u"DocDir"_s, core::Run().ProgramDir + u"doc/"_s);
    core::Run().MaxWindow = userIni.ReadBool(u"Setting"_s, u"MaxWindow"_s, true);
    core::Run().ScaleFactor = userIni.ReadInteger(u"Setting"_s, u"ScaleFactor"_s, 100);
    core::Run().AutoPrintEnabled = userIni.ReadBool(u"Print"_s, u"AutoPrint"_s, false);
    core::Run().LastMatter = userIni.ReadString(u"main"_s, u"LastMatter"_s, u"0004"_s);
    // The default is the code that CmrSecondLangDefaults names for the home language. The stored
    // code, or this default, is then turned back into an index.
    const QString cmrDefault = core::LanguageCodes[core::CmrSecondLangDefaults[core::HomeLanguageIndex]];
    core::Run().CmrSecondLanguage = core::IndexOfLanguage(userIni.ReadString(u"Print"_s, u"CMRSecondLang"_s, cmrDefault));
    // A "\n" stored as two characters in the file becomes a real line break.
    core::Run().InspectionAuthority = userIni.ReadString(u"policie"_s, u"KontrolniOrgan"_s, QString()).replace(u"\\n"_s, u"\n"_s);
    // Defaults to the system language, trimmed and upper-cased before the check, so " de" becomes
    // "DE".
    core::Run().UILanguage = userIni.ReadString(u"Lang"_s, u"Language"_s, core::Run().SystemLanguage).trimmed().toUpper();
    if (!isLanguageColumn(core::Run().UILanguage))
        core::Run().UILanguage = core::LanguageCodes[core::HomeLanguageIndex];
    // Narrowed to a byte, as the field expects. UILanguage is by now one of LanguageCodes.
    core::Run().LanguageIndex = std::uint8_t(core::IndexOfLanguage(core::Run().UILanguage));
    core::Run().HtmlFromFile = userIni.ReadBool(u"HTML"_s, u"FromFile"_s, true);
}

// Neither this nor WriteUserSettings calls UpdateFile, so the caller must save the file.
void WriteScreenSize(platform::TIniFile& userIni, const QSize& screen)
{
    userIni.WriteInteger(u"Screen"_s, u"Width"_s, screen.width());
    userIni.WriteInteger(u"Screen"_s, u"Height"_s, screen.height());
}

void WriteUserSettings(platform::TIniFile& userIni, const QString& lastMatter)
{
    userIni.WriteString(u"Dir"_s, u"TemporaryDir"_s, core::Run().PrivateDir);
    userIni.WriteString(u"Dir"_s, u"NetDir"_s, core::Run().NetDir);
    userIni.WriteString(u"Dir"_s, u"Zalohy"_s, core::Run().BackupDir);
    userIni.WriteString(u"Dir"_s, u"Disketa"_s, core::Run().FloppyDir);
    userIni.WriteString(u"Lang"_s, u"Language"_s, core::Run().UILanguage);
    userIni.WriteBool(u"Print"_s, u"AutoPrint"_s, core::Run().AutoPrintEnabled);
    // lastMatter comes from the caller, not from the run state.
    userIni.WriteString(u"main"_s, u"LastMatter"_s, lastMatter);
}

}  // namespace mainwindow
