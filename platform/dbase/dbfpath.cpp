/*
 * Finds files whose names differ from the requested one only in letter case, within the requested
 * folder.
 */
#include "platform/dbase/dbfpath.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString resolveCaseInsensitive(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.absoluteFilePath();
    // Only the last name is matched without case; the folder must exist as spelled, and the first
    // matching entry in the listing wins.
    const QDir dir = info.absoluteDir();
    const QString name = info.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    return info.absoluteFilePath();
}

QString siblingFile(const QString& tablePath, const QString& extension)
{
    const QFileInfo info(tablePath);
    return resolveCaseInsensitive(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + extension);
}

}  // namespace platform
