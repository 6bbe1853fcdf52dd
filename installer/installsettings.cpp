/*
 * Writes the settings files of an installation. Each function opens one file with the INI class,
 * sets the chosen values and saves through a single helper that turns any write failure into a
 * TInstallError.
 */
#include "installer/installsettings.h"

#include "core/config.h"
#include "installer/installerror.h"
#include "platform/inifile.h"

#include <algorithm>

namespace installer {

using namespace Qt::Literals::StringLiterals;

namespace {

// Every write is checked, so a settings file that cannot be written stops the installation.
void save(platform::TIniFile& ini)
{
    try {
        ini.UpdateFile();
    } catch (const std::exception& error) {
        throw TInstallError(QString::fromUtf8(error.what()));
    }
}

}  // namespace

void WriteProgramIni(const QString& path, const QString& dataDir)
{
    platform::TIniFile ini(path);
    ini.WriteString(u"Dir"_s, u"AppData"_s, dataDir);
    ini.WriteString(u"Dir"_s, u"Server"_s, dataDir);
    ini.EraseSection(u"Update"_s);
    save(ini);
}

void WriteUserIni(const QString& path, const QString& dataDir, const QString& programDir, const QString& language)
{
    platform::TIniFile ini(path);
    ini.WriteString(u"Dir"_s, u"NetDir"_s, dataDir);
    // Both paths are built by appending to the given folders, so dataDir and programDir must
    // already end with "/": "/opt/x/" gives "/opt/x/doc/".
    ini.WriteString(u"Dir"_s, u"Zalohy"_s, dataDir + u"zalohy/"_s);
    ini.WriteString(u"Dir"_s, u"DocDir"_s, programDir + u"doc/"_s);
    ini.WriteBool(u"Print"_s, u"AutoPrint"_s, false);
    // A language missing from core's list is not written, so this function leaves any existing
    // Language value untouched.
    if (std::find(core::LanguageCodes.begin(), core::LanguageCodes.end(), language) != core::LanguageCodes.end())
        ini.WriteString(u"Lang"_s, u"Language"_s, language);
    ini.WriteBool(u"HTML"_s, u"FromFile"_s, true);
    ini.EraseSection(u"Update"_s);
    save(ini);
}

void WriteEngineSettings(const QString& path)
{
    struct Value {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    };
    // The values are written in this table's order, each as a string, and save runs once after all
    // five.
    static constexpr Value values[] = {
        {u"INIT", u"MAXFILEHANDLES", u"200"},
        {u"DBASE", u"LEVEL", u"5"},
        {u"DBASE", u"MDX BLOCK SIZE", u"1024"},
        {u"DBASE", u"MEMO FILE BLOCK SIZE", u"1024"},
        {u"DBASE", u"LANGDRIVER", u"DB852CZ0"},
    };
    platform::TIniFile ini(path);
    for (const Value& v : values)
        ini.WriteString(QString::fromUtf16(v.section), QString::fromUtf16(v.key), QString::fromUtf16(v.value));
    save(ini);
}

}  // namespace installer
