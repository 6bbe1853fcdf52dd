// The start-up of Velmar before its window exists: both ADR.ini files, the data cipher's key, the
// folders and the engine session, the texts, the index rebuild the command line asks for, and the
// reference tables opened and the user tables upgraded. The window is made from what it leaves.
#pragma once

#include "mainwindow/commandline.h"

#include <QString>
#include <QStringList>

namespace core {
class Tdm;
struct TRunState;
}

namespace mainwindow {

struct TStartResult {
    TStartCommand command;
    // The engine cannot open more files: the user was told, and the program ends.
    bool quitRequested = false;
};

// Runs the steps in their order into the run state (installed for Run()) and the data module; throws
// when a settings file, the texts or a reference table cannot be read.
TStartResult StartVelmar(core::TRunState& run, core::Tdm& dm, const QStringList& parameters);

// One line of the start-up log, written only when [Log] Log is set.
void StartLog(const QString& text);

// At exit: the user's settings back into the user ADR.ini, with the substance shown last. A folder
// that refuses the write is reported on the error stream: the program is ending anyway.
void SaveUserSettings(const QString& lastMatter);

}  // namespace mainwindow
