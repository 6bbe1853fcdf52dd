// Helpers shared by the test programs.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testutil {

// Folder of the source tree (fixtures live below tests/).
QString sourcePath(const QString& relative);
// Folder of the built programs.
QString binPath(const QString& program);

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs an outside program (a reader of what we write) and waits for it.
ProcessResult run(const QString& program, const QStringList& args, int timeoutMs = 60000);
bool haveProgram(const QString& program);

// Every file of a folder with its modification time and a digest of its bytes, to show that nothing
// was written; files named in `ignore` (any letter case) are left out.
QStringList folderSnapshot(const QString& folder, const QStringList& ignore = {});

}  // namespace testutil
