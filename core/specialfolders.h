// The folders every program takes its paths from, filled once at start by InitSpecialFolders. Each
// ends with "/" unless it is empty (a folder the desktop does not know).
#pragma once

#include <QString>

namespace core {

extern QString DesktopDir;
extern QString FontsDir;
extern QString StartMenuDir;
extern QString StartupDir;
extern QString SystemRootDir;
extern QString ProgramFilesPath;
extern QString CommonAppDataDir;
extern QString SystemDir;
extern QString TempDir;
extern QString ProgramsDir;
extern QString CommonProgramsDir;
extern QString CommonStartupDir;
extern QString CommonStartMenuDir;
extern QString CommonDesktopDir;
extern QString AppDataDir;
extern QString LocalAppDataDir;
extern QString PersonalDir;
// The user's state folder for this system: logs live here, never in a folder others can write.
extern QString StateDir;
// Where the running program's executables are; the companion programs are started from here.
extern QString ProgramDir;

// Fills the globals from the XDG folders of the environment. TempDir becomes a new private folder
// (mode 0700) of this run, removed with everything in it when the program ends. Throws
// std::runtime_error when that folder cannot be made. Calling it again refreshes the XDG folders and
// keeps the run's TempDir.
void InitSpecialFolders();

// Removes the private temporary folders in `parent` that runs of this user left when they were
// killed: only folders whose run is gone. InitSpecialFolders calls it before making its own.
void RemoveLeftTempFolders(const QString& parent);

}  // namespace core
