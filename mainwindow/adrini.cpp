#include "mainwindow/adrini.h"

#include "core/config.h"
#include "core/fileroutines.h"
#include "core/logs.h"
#include "core/regulationselect.h"
#include "core/runsettings.h"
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
    const QString value = ini.ReadString(section, key, QString()).trimmed();
    return core::AddBackslash(value.isEmpty() ? fallback : value);
}

bool isLanguageColumn(const QString& code)
{
    return std::find(core::LanguageCodes.begin(), core::LanguageCodes.end(), code) != core::LanguageCodes.end();
}

// Logged whatever the log switch says: the user should find why a setting did not stick.
void logStartProblem(const QString& text)
{
    try {
        core::AppendTempLog(u"Velmar2003.log"_s, text);
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

}  // namespace

QString ProgramIniPath()
{
    return core::ProgramDir + u"ADR.ini"_s;
}

QString UserIniPath()
{
    return core::DataDir + u"ADR.ini"_s;
}

void ReadProgramFolders(const platform::TIniFile& programIni)
{
    const QString defaultData = core::CommonAppDataDir + productFolderName()
                                + core::ProductYears[core::ProductYearIndex] + u"/dbf/"_s;
    core::DataDir = readFolder(programIni, u"Dir"_s, u"AppData"_s, defaultData);
    core::DatabaseDir = readFolder(programIni, u"Dir"_s, u"Server"_s, core::DataDir);
    core::DebugLogEnabled = programIni.ReadBool(u"Log"_s, u"Log"_s, false);
}

void ReadUpdateSettings(platform::TIniFile& programIni)
{
    core::CheckUpdates = programIni.ReadBool(u"Setting"_s, u"CheckUpdates"_s, true);
    const auto stored = platform::ParseIniInteger(
        programIni.ReadString(u"Update"_s, u"LastBuildTime"_s, QString::number(InitialLastBuildTime)));
    core::LastBuildTime = stored.value_or(InitialLastBuildTime);
    if (core::LastBuildTime != InitialLastBuildTime)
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
    core::NetDir = readFolder(userIni, u"Dir"_s, u"NetDir"_s, core::DataDir + u"netdir/"_s);
}

void ReadUserSettings(const platform::TIniFile& userIni)
{
    core::BackupDir = readFolder(userIni, u"Dir"_s, u"Zalohy"_s, core::PersonalDir + productFolderName() + u"/zalohy/"_s);
    core::FloppyDir = readFolder(userIni, u"Dir"_s, u"Disketa"_s, u"/media/"_s);
    core::HtmlDir = readFolder(userIni, u"Dir"_s, u"HtmlDir"_s, core::TempDir);
    core::DocDir = readFolder(userIni, u"Dir"_s, u"DocDir"_s, core::ProgramDir + u"doc/"_s);
    core::MaxWindow = userIni.ReadBool(u"Setting"_s, u"MaxWindow"_s, true);
    core::ScaleFactor = userIni.ReadInteger(u"Setting"_s, u"ScaleFactor"_s, 100);
    core::AutoPrintEnabled = userIni.ReadBool(u"Print"_s, u"AutoPrint"_s, false);
    core::LastMatter = userIni.ReadString(u"main"_s, u"LastMatter"_s, u"0004"_s);
    const QString cmrDefault = core::LanguageCodes[core::CmrSecondLangDefaults[core::HomeLanguageIndex]];
    core::CmrSecondLanguage = core::IndexOfLanguage(userIni.ReadString(u"Print"_s, u"CMRSecondLang"_s, cmrDefault));
    core::InspectionAuthority = userIni.ReadString(u"policie"_s, u"KontrolniOrgan"_s, QString()).replace(u"\\n"_s, u"\n"_s);
    core::UILanguage = userIni.ReadString(u"Lang"_s, u"Language"_s, core::SystemLanguage).trimmed().toUpper();
    if (!isLanguageColumn(core::UILanguage))
        core::UILanguage = core::LanguageCodes[core::HomeLanguageIndex];
    core::LanguageIndex = std::uint8_t(core::IndexOfLanguage(core::UILanguage));
    core::HtmlFromFile = userIni.ReadBool(u"HTML"_s, u"FromFile"_s, true);
}

void WriteScreenSize(platform::TIniFile& userIni, const QSize& screen)
{
    userIni.WriteInteger(u"Screen"_s, u"Width"_s, screen.width());
    userIni.WriteInteger(u"Screen"_s, u"Height"_s, screen.height());
}

void WriteUserSettings(platform::TIniFile& userIni, const QString& lastMatter)
{
    userIni.WriteString(u"Dir"_s, u"TemporaryDir"_s, core::PrivateDir);
    userIni.WriteString(u"Dir"_s, u"NetDir"_s, core::NetDir);
    userIni.WriteString(u"Dir"_s, u"Zalohy"_s, core::BackupDir);
    userIni.WriteString(u"Dir"_s, u"Disketa"_s, core::FloppyDir);
    userIni.WriteString(u"Lang"_s, u"Language"_s, core::UILanguage);
    userIni.WriteBool(u"Print"_s, u"AutoPrint"_s, core::AutoPrintEnabled);
    userIni.WriteString(u"main"_s, u"LastMatter"_s, lastMatter);
}

}  // namespace mainwindow
