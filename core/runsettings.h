// The folders and settings of the running main program, read at start from both ADR.ini files and
// written back at exit; every other unit reads them. Folders end with "/" like those of
// core/specialfolders.h.
#pragma once

#include <QString>

namespace core {

// ---- Folders ----

// Folder of the user ADR.ini (program ADR.ini [Dir] AppData).
extern QString DataDir;
// Folder of every table (program ADR.ini [Dir] Server).
extern QString DatabaseDir;
// The engine session's private folder; also the staging folder of backup and restore.
extern QString PrivateDir;
// The engine session's network control folder.
extern QString NetDir;
// Quick backups.
extern QString BackupDir;
// Start folder of the backup to a removable disk.
extern QString FloppyDir;
// Generated HTML files.
extern QString HtmlDir;
// Document templates.
extern QString DocDir;

// ---- Settings ----

// At first activation the window is scaled to fit the screen.
extern bool MaxWindow;
// Scale in percent when MaxWindow is off; 0 keeps the design size.
extern int ScaleFactor;
// The substance shown first: CISLO (4 characters) then NR (0 to 2).
extern QString LastMatter;
// Inspecting authority printed on protocols; may hold line breaks.
extern QString InspectionAuthority;
// Language of the user interface: a column of LANG.dbf.
extern QString UILanguage;
// Column of the substance names shown: a language code or "RID".
extern QString NameLanguage;
// Generated pages are shown from a file rather than from memory.
extern bool HtmlFromFile;
// The first activation may run the online update.
extern bool CheckUpdates;

}  // namespace core
