// The settings files an installation writes: the program ADR.ini and the engine settings beside the
// programs, the user ADR.ini in the data folder. Existing content is kept except for the values set
// here; the [Update] sections go, since the update's state belongs to the installation it replaces.
#pragma once

#include <QString>

namespace installer {

// [Dir] AppData and Server := the data folder.
void WriteProgramIni(const QString& path, const QString& dataDir);
// [Dir] NetDir, Zalohy and DocDir; [Print] AutoPrint off; [Lang] Language when the system's
// language is one of the interface's; [HTML] FromFile on.
void WriteUserIni(const QString& path, const QString& dataDir, const QString& programDir, const QString& language);
// The dBase levels, block sizes and language driver the installation's tables are made with.
void WriteEngineSettings(const QString& path);

}  // namespace installer
