/*
 * Helpers that locate the source and build folders, run outside programs with a time-out, and
 * record a folder's state so tests can show that nothing was written.
 */
#include "testutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace testutil {

QString sourcePath(const QString& relative)
{
    return QStringLiteral(VELMAR_SOURCE_DIR "/") + relative;
}

QString binPath(const QString& program)
{
    return QStringLiteral(VELMAR_BIN_DIR "/") + program;
}

ProcessResult run(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    ProcessResult r;
    // Both waits use the same time-out. On failure the process is killed and only Qt's error
    // string is returned, with the exit code left at -1.
    if (!p.waitForStarted(timeoutMs) || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = p.errorString().toUtf8();
        return r;
    }
    // A crash gives -1, so callers can test exitCode != 0 alone.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

bool haveProgram(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QStringList folderSnapshot(const QString& folder, const QStringList& ignore)
{
    QStringList out;
    // Files are listed by name, so two snapshots of an unchanged folder compare equal line by
    // line.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        if (ignore.contains(info.fileName(), Qt::CaseInsensitive))
            continue;
        QFile f(info.filePath());
        f.open(QIODevice::ReadOnly);
        out << info.fileName() + " " + info.lastModified().toString(Qt::ISODateWithMs) + " " +
                   QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
    }
    return out;
}

}  // namespace testutil
