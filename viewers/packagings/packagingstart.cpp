/*
 * Gathers what the viewer starts with. The command line gives a language, checked against the
 * texts' language list, and a first code, normalised as a message carries it. The two ini files
 * give the folders, the HTML flag and the user's language.
 */
#include "viewers/packagings/packagingstart.h"

#include "core/config.h"
#include "core/fileroutines.h"
#include "core/messagepacking.h"
#include "core/runstate.h"
#include "core/sysinfo.h"
#include "mainwindow/adrini.h"
#include "platform/inifile.h"

#include <algorithm>

namespace packagings {

using namespace Qt::Literals::StringLiterals;

QString TextLanguage(const QString& code)
{
    // Trimmed and upper-cased, so " de " matches when "DE" is listed.
    const QString upper = code.trimmed().toUpper();
    const bool known = std::find(core::LanguageCodes.begin(), core::LanguageCodes.end(), upper) != core::LanguageCodes.end();
    return known ? upper : QString();
}

TPackagingStart ParsePackagingCommandLine(const QStringList& parameters, const QString& settingsLanguage)
{
    // Starts from the settings' language and StartCode; each parameter overrides a default only
    // when it is usable.
    TPackagingStart start{settingsLanguage, StartCode};
    if (!parameters.isEmpty()) {
        // A column of LANG.dbf that does not exist would fail every text of the window.
        const QString language = TextLanguage(parameters[0]);
        if (!language.isEmpty())
            start.language = language;
    }
    // A missing or blank second parameter keeps StartCode.
    if (parameters.size() >= 2 && !parameters[1].trimmed().isEmpty())
        start.code = core::ReceivedPackagingCode(parameters[1].trimmed().toUpper());
    return start;
}

QString ReadPackagingSettings()
{
    const platform::TIniFile programIni(mainwindow::ProgramIniPath());
    mainwindow::ReadProgramFolders(programIni);
    // ReadProgramFolders has just filled DataDir, so the folder created is the one the program ini
    // names.
    core::ForceDirs(core::Run().DataDir);
    const platform::TIniFile userIni(mainwindow::UserIniPath());
    mainwindow::ReadNetDir(userIni);
    core::Run().HtmlFromFile = userIni.ReadBool(u"HTML"_s, u"FromFile"_s, true);
    // The system's language is only the default for a missing key; an unknown code becomes EN
    // below.
    const QString language = TextLanguage(userIni.ReadString(u"Lang"_s, u"Language"_s, core::SystemLanguageCode()));
    return language.isEmpty() ? u"EN"_s : language;
}

}  // namespace packagings
