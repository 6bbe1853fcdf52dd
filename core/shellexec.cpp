/*
 * Starts programs and documents. ShellExecAndWait runs a program with an argument list and blocks
 * in a local event loop until it ends. StartProgram starts one detached unless a replacement
 * starter was installed.
 */
#include "core/shellexec.h"

#include "platform/messagebox.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <cstring>

namespace core {

namespace {

ProgramStarter& starter()
{
    // The starter is a function-local static, so it exists on first use; an empty one means the
    // default detached start.
    static ProgramStarter s;
    return s;
}

}  // namespace

bool ShellExecAndWait(const QString& file, const QStringList& parameters, const QString& directory)
{
    int exitCode = 0;
    return ShellExecAndWait(file, parameters, directory, exitCode);
}

bool ShellExecAndWait(const QString& file, const QStringList& parameters, const QString& directory, int& exitCode,
                      QString* errorOutput)
{
    exitCode = -1;
    const QFileInfo info(file);
    if (!info.exists()) {
        platform::ShowMessage(file + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)));
        return false;
    }
    // Anything that exists but is not executable, or is a folder, goes to the desktop's default
    // application, and exitCode stays -1.
    if (!info.isExecutable() || info.isDir())
        return OpenDocument(file);

    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setArguments(parameters);
    process.setWorkingDirectory(directory);
    // With errorOutput only standard output is forwarded, so the error channel stays buffered for
    // reading after the end.
    process.setProcessChannelMode(errorOutput ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) {
        platform::ShowMessage(file + QStringLiteral(": ") + process.errorString());
        return false;
    }
    // Wait on the process's end, not on a poll, with the application's events served meanwhile.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The loop is entered only while the process runs, so a process that has already ended cannot
    // leave it waiting.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // A crash leaves exitCode at -1.
    if (process.exitStatus() == QProcess::NormalExit)
        exitCode = process.exitCode();
    if (errorOutput)
        *errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    return true;
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void SetProgramStarter(ProgramStarter s)
{
    starter() = std::move(s);
}

bool OpenDocument(const QString& fileName)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

}  // namespace core
