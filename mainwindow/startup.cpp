/*
 * StartVelmar fills the run state and the data module in a fixed order: private folder and system
 * language, the cipher key and folders from the program ADR.ini, the net folder from the user
 * ADR.ini, the session folders, the language table, the user and update settings, then the command
 * line. The language table is open before the optional rebuild and the database opening, because
 * both take their messages from it. The rebuild runs before openDatabase. A too-many-open-files
 * failure becomes quitRequested, and any other exception reaches the caller.
 */
#include "mainwindow/startup.h"

#include "core/companionmessages.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/dmvelmar.h"
#include "core/fileroutines.h"
#include "core/handleredge.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/sysinfo.h"
#include "mainwindow/adrini.h"
#include "mainwindow/referencetables.h"
#include "mainwindow/reindex.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// At start the records module is not made yet: nothing holds the user tables the rebuild opens.
void reindexAtStart(const core::TRunState& run, core::Tdm& dm)
{
    StartLog(u"Zahájení reindexace programu Velmar 2003"_s);
    // Every table is rebuilt here. The dialog's result is ignored, so start-up goes on to open the
    // database even when some tables failed.
    core::AtHandlerEdge(dm.taLang, run.UILanguage, [&] { RunReindexDialog(dm.taLang, run.UILanguage, true, nullptr); });
    StartLog(u"Reindexace programu Velmar 2003 ukončena"_s);
}

// False when the engine ran out of files: the user is told and the program ends.
bool openDatabase(const core::TRunState& run, core::Tdm& dm)
{
    StartLog(u"Začátek otevírání databáze"_s);
    dm.setDatabaseDir(run.DatabaseDir);
    dm.UpgradeUserTables();
    try {
        OpenReferenceTables(dm, [](const QString& line) { StartLog(line); });
    } catch (const std::exception& error) {
        // Only the too-many-open-files error is handled; any other exception is rethrown unchanged
        // to the caller of StartVelmar.
        if (!IsTooManyOpenFiles(error))
            throw;
        // No engine configuration to reset here: the limit is the process's, so ending is the cure.
        platform::ShowMessage(core::LangText(dm.taLang, u"SErrorIDAPICFG"_s, u"main"_s, run.UILanguage, u"\n"_s));
        return false;
    }
    // The window hooks its pane fill onto taAdr when it is made.
    dm.PrepareTables({}, {});
    StartLog(u"Databáze připravena"_s);
    return true;
}

}  // namespace

void StartLog(const QString& text)
{
    if (core::Run().DebugLogEnabled)
        core::AppendTempLog(u"Velmar2003.log"_s, text);
}

TStartResult StartVelmar(core::TRunState& run, core::Tdm& dm, const QStringList& parameters)
{
    // The companion program counts as available only when its file exists in the program folder
    // and is executable.
    run.RubelonAvailable = QFileInfo(run.ProgramDir + core::ProgramRubelon).isExecutable();
    // The private folder lies under the temp folder and is created now, before the session is
    // pointed at it.
    run.PrivateDir = run.TempDir + u"velmar_1/"_s;
    core::ForceDirs(run.PrivateDir);
    // An empty system code keeps the SystemLanguage the run state already holds.
    if (const QString system = core::SystemLanguageCode(); !system.isEmpty())
        run.SystemLanguage = system;

    platform::TIniFile programIni(ProgramIniPath());
    // The data cipher's key is set from the program ini before any folder setting is read.
    dm.cm1.InitKey(core::DataPassPhrase(programIni));
    ReadProgramFolders(programIni);
    StartLog(u"Přečtení dat z ini souboru"_s);
    StartLog(u"AppData = "_s + run.DataDir);
    StartLog(u"Priv - "_s + run.PrivateDir);
    StartLog(u"NetDir - "_s + run.NetDir);
    StartLog(u"dm.Session1.PrivateDir - "_s + dm.Session.PrivateDir());
    StartLog(u"dm.Session1.NetFileDir - "_s + dm.Session.NetFileDir());

    {
        // The ini object lives only in this block, so it is destroyed before the folders are
        // created and the session is set.
        platform::TIniFile userIni(UserIniPath());
        ReadNetDir(userIni);
    }
    // The net folder is created after ReadNetDir has possibly changed it, and before the session
    // takes it.
    core::ForceDirs(run.NetDir);
    dm.Session.SetPrivateDir(run.PrivateDir);
    dm.Session.SetNetFileDir(run.NetDir);
    StartLog(u"Otevřeni session"_s);

    dm.taLang.SetDatabaseName(run.DatabaseDir);
    dm.taLang.Open();

    // The data folder must exist before the user settings are read and written below.
    core::ForceDirs(run.DataDir);
    {
        platform::TIniFile userIni(UserIniPath());
        ReadUserSettings(userIni);
        // Without a primary screen no screen size is written.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            WriteScreenSize(userIni, screen->size());
    }
    ReadUpdateSettings(programIni);

    TStartResult result;
    result.command = ParseStartCommand(parameters);
    if (result.command.reindex)
        reindexAtStart(run, dm);
    // quitRequested is true only when openDatabase failed for lack of file handles.
    result.quitRequested = !openDatabase(run, dm);
    return result;
}

void SaveUserSettings(const QString& lastMatter)
{
    // Any exception is reported with qWarning instead of being thrown, so the exit goes on.
    try {
        platform::TIniFile userIni(UserIniPath());
        WriteUserSettings(userIni, lastMatter);
        // UpdateFile writes the changed settings to the file.
        userIni.UpdateFile();
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

}  // namespace mainwindow
