// Backup of the user tables into one cabinet archive and their restore from one. A backup never
// loses the archive it replaces; a restore replaces the user tables only when every file of the
// archive was read and every table in it opens, and otherwise leaves them as they were.
#pragma once

#include "platform/cab/cabinet.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace mainwindow {

// Why a backup or restore stopped: a text key of section "backup" and the values of its "%s".
class TUserDataError : public std::runtime_error {
public:
    TUserDataError(const QString& key, const QStringList& args);
    const QString& key() const { return m_key; }
    const QStringList& args() const { return m_args; }

private:
    QString m_key;
    QStringList m_args;
};

// The files of the user tables as listed: the consignment notes first, then the modules.
QStringList UserBackupFiles();
// "zal" + YYYYMMDD + ".cab".
QString BackupArchiveName(const QDate& date);

// Archives the listed files that the database folder holds (names matched in any letter case).
// An archive already there is replaced only by a whole one.
void BackupUserTables(const QString& databaseDir, const QString& archivePath, const platform::CabProgress& progress = {});

// Restores the listed files of the archive into the database folder. `closeTables` is called once the
// archive has been read and checked, and must let go of every user table; each table is then opened
// exclusive, so one held by another program stops the restore. Throws TUserDataError.
void RestoreUserTables(const QString& databaseDir, const QString& archivePath, const std::function<void()>& closeTables);

}  // namespace mainwindow
