// Starting programs and documents. Programs get their arguments as a list, never through a shell;
// documents open in the desktop's default application.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// Starts the program and waits for it to end, keeping the windows served meanwhile; a file that is
// not a program opens as a document without waiting. A start that fails shows the system's reason
// (through platform::ShowMessage) and returns false at once.
bool ShellExecAndWait(const QString& file, const QStringList& parameters, const QString& directory = QString());
// The same, with the program's exit code; -1 when it crashed, was not started or was a document.
// With errorOutput the program's error channel is kept there instead of passed on.
bool ShellExecAndWait(const QString& file, const QStringList& parameters, const QString& directory, int& exitCode,
                      QString* errorOutput = nullptr);

// Starts a program without waiting for it; false when it could not be started.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
bool StartProgram(const QString& program, const QStringList& arguments);
// Replaces the way programs are started (tests record the starts instead); empty restores it.
void SetProgramStarter(ProgramStarter starter);

// Opens a document (a PDF, a filled form) in the desktop's default application.
bool OpenDocument(const QString& fileName);

}  // namespace core
