// The program files an update list names: fetched one by one under a temporary name into a private
// folder, checked against the list's digests, and only then put in the program folder (or left for
// the administrator when the user may not write there).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

class TUpdate;
struct TUpdateList;

// The updater program, run after an update that replaced program files.
inline const QString UpdaterFileName = QStringLiteral("upgrade");

struct TStagedFile {
    QString name;  // as the list names it
    QString path;  // the verified copy in the private folder
};

// Fetches every file of the list into folder. Throws TUpdateError when a transfer fails or a file
// differs from its digest.
QList<TStagedFile> FetchUpdateFiles(TUpdate& update, const TUpdateList& list, const QString& folder);

// Replaces the program folder's files by the staged ones, each through a temporary name in that
// folder. The updater becomes executable; a replaced file keeps its permissions. Throws
// TUpdateError when a file cannot be written.
void InstallUpdateFiles(const QList<TStagedFile>& files, const QString& programDir);
// Moves the staged files into waitingDir for the administrator; returns their paths.
QStringList LeaveUpdateFiles(const QList<TStagedFile>& files, const QString& waitingDir);

// upgrade.ini [files] of the program folder: "file" + n = name for every file but the updater, n its
// index in the list. Returns how many were written.
int WriteUpgradeIni(const QString& programDir, const QStringList& files);

}  // namespace core
