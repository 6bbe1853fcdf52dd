// The state of one run of a program: the settings read from both ADR.ini files, the folders, the
// regime, year and language shown and the log switch. The program block owns it and hands it to its
// forms; a free routine reaches it through Run(). Each test gets a fresh one.
#pragma once

#include "core/config.h"

#include <QString>

#include <array>
#include <cstdint>

namespace core {

struct TRunState {
    TRunState() = default;
    // Removes the run's private temporary folder (OwnTempDir) with everything in it.
    ~TRunState();
    TRunState(const TRunState&) = delete;
    TRunState& operator=(const TRunState&) = delete;

    // ---- Regime, year and language (indexes into the tables of core/config.h) ----

    // The shown regulation version, index into RegVersions.
    std::uint8_t RegVersionIndex = ProductYearIndex;
    // 0 road (ADR), 1 rail (RID), 2 inland waterways (ADN).
    std::uint8_t RegulationSetIndex = 0;
    // Regimes offered for the current language; recomputed from AvailabilityTable.
    std::array<bool, 3> ModeAvailable{true, true, true};
    // Index of the interface language in LanguageCodes.
    std::uint8_t LanguageIndex = HomeLanguageIndex;
    // Default of the interface language; the start-up puts the operating system's language here.
    QString SystemLanguage = LanguageCodes[HomeLanguageIndex];
    // Index of the second language of the CMR note.
    int CmrSecondLanguage = CmrSecondLangDefaults[HomeLanguageIndex];

    // ---- Program settings ----

    // Print without preview.
    bool AutoPrintEnabled = false;
    // Shown and stored by the settings dialog; no export reads it.
    int PdfDpi = 150;
    // Build time (YYYYMMDDhhmmss) of the last applied update.
    std::int64_t LastBuildTime = 20070413132100;
    // The waste-records program lies in the program folder.
    bool RubelonAvailable = true;
    // Captions of the yes/no questions, in the interface language at start.
    QString YesCaption;
    QString NoCaption;
    // The consignment-note list shows the archive instead of the live notes.
    bool NoteArchiveShown = false;
    // The user's browser page setup, saved at start and restored at exit.
    TIEPrintSetup SavedIEPrintSetup;
    // The setup of the program's own pages: no margins, empty header and footer.
    TIEPrintSetup ProgramIEPrintSetup;

    // ---- Folders and settings of the main program, from both ADR.ini files; folders end with "/" ----

    // Folder of the user ADR.ini (program ADR.ini [Dir] AppData).
    QString DataDir;
    // Folder of every table (program ADR.ini [Dir] Server).
    QString DatabaseDir;
    // The engine session's private folder; also the staging folder of backup and restore.
    QString PrivateDir;
    // The engine session's network control folder.
    QString NetDir;
    // Quick backups.
    QString BackupDir;
    // Start folder of the backup to a removable disk.
    QString FloppyDir;
    // Generated HTML files.
    QString HtmlDir;
    // Document templates.
    QString DocDir;
    // At first activation the window is scaled to fit the screen.
    bool MaxWindow = true;
    // Scale in percent when MaxWindow is off; 0 keeps the design size.
    int ScaleFactor = 100;
    // The substance shown first: CISLO (4 characters) then NR (0 to 2).
    QString LastMatter = QStringLiteral("0004");
    // Inspecting authority printed on protocols; may hold line breaks.
    QString InspectionAuthority;
    // Language of the user interface: a column of LANG.dbf.
    QString UILanguage = LanguageCodes[HomeLanguageIndex];
    // Column of the substance names shown: a language code or "RID".
    QString NameLanguage = LanguageCodes[HomeLanguageIndex];
    // Generated pages are shown from a file rather than from memory.
    bool HtmlFromFile = true;
    // The first activation may run the online update.
    bool CheckUpdates = true;

    // ---- The desktop's folders, filled by InitSpecialFolders (core/specialfolders.h) ----

    QString DesktopDir;
    QString FontsDir;
    QString StartMenuDir;
    QString StartupDir;
    QString SystemRootDir;
    QString ProgramFilesPath;
    QString CommonAppDataDir;
    QString SystemDir;
    // The run's private temporary folder.
    QString TempDir;
    QString ProgramsDir;
    QString CommonProgramsDir;
    QString CommonStartupDir;
    QString CommonStartMenuDir;
    QString CommonDesktopDir;
    QString AppDataDir;
    QString LocalAppDataDir;
    QString PersonalDir;
    // The user's state folder for this system: logs live here, never in a folder others can write.
    QString StateDir;
    // Where the running program's executables are; the companion programs are started from here.
    QString ProgramDir;
    // The private temporary folder this state made (without the trailing "/"); removed with it.
    QString OwnTempDir;

    // ---- Logs ----

    // From [Log] Log of the program settings; the start-up steps log only when it is set.
    bool DebugLogEnabled = false;
};

// The run state of the running program: the one the innermost live TRunStateScope installed. Throws
// std::logic_error when there is none.
TRunState& Run();

// Installs a run state for Run() while it lives; the one installed before comes back after.
class TRunStateScope {
public:
    explicit TRunStateScope(TRunState& state);
    ~TRunStateScope();
    TRunStateScope(const TRunStateScope&) = delete;
    TRunStateScope& operator=(const TRunStateScope&) = delete;

private:
    TRunState* m_previous;
};

}  // namespace core
