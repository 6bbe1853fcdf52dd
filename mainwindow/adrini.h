// The two ADR.ini files of the main program: the program file beside the executables says where the
// data are; the user file in DataDir holds the user's settings. Each routine reads or writes one step
// of the start-up or the shutdown into or from the globals of core/runsettings.h and core/config.h.
#pragma once

#include <QSize>
#include <QString>

namespace platform {
class TIniFile;
}

namespace mainwindow {

// The initial [Update] LastBuildTime, written back at start while it is still the value read.
inline constexpr qint64 InitialLastBuildTime = 20070413132100;

QString ProgramIniPath();  // ProgramDir + "ADR.ini"
QString UserIniPath();     // DataDir + "ADR.ini"

// [Dir] AppData into DataDir, [Dir] Server into DatabaseDir, [Log] Log into DebugLogEnabled.
void ReadProgramFolders(const platform::TIniFile& programIni);
// [Setting] CheckUpdates and [Update] LastBuildTime; the initial build time is written back, and a
// folder that refuses the write is logged, not fatal.
void ReadUpdateSettings(platform::TIniFile& programIni);

// [Dir] NetDir into NetDir; DataDir + "netdir/" when missing or empty.
void ReadNetDir(const platform::TIniFile& userIni);
// The other folders, window, print, inspection, language and HTML settings. A language that is no
// column of LANG.dbf falls back to the home language.
void ReadUserSettings(const platform::TIniFile& userIni);
// [Screen] Width and Height.
void WriteScreenSize(platform::TIniFile& userIni, const QSize& screen);
// At exit: the folders, the language, the print option and the substance shown (CISLO + NR).
void WriteUserSettings(platform::TIniFile& userIni, const QString& lastMatter);

}  // namespace mainwindow
