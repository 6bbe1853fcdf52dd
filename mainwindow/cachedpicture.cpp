/*
 * Loads pictures through Qt's pixmap cache, keyed by the path exactly as asked. Each path that
 * cannot be read is logged at most once while the process runs.
 */
#include "mainwindow/cachedpicture.h"

#include "core/logs.h"
#include "platform/filecase.h"

#include <QPixmapCache>
#include <QSet>

namespace mainwindow {

QPixmap CachedPicture(const QString& path)
{
    QPixmap picture;
    // The cache key is the path as asked, not the case-resolved one, so spellings that differ only
    // in case are cached separately.
    if (QPixmapCache::find(path, &picture))
        return picture;
    picture.load(platform::ResolveFileCase(path));
    // A failure is not cached, so a missing picture is tried on disk again on every call. Only its
    // log entry is limited to once.
    if (picture.isNull())
        LogMissingPicture(path);
    else
        QPixmapCache::insert(path, picture);
    return picture;
}

void LogMissingPicture(const QString& path)
{
    // Kept across calls for the life of the process, so each path is logged once.
    static QSet<QString> logged;
    if (logged.contains(path))
        return;
    logged.insert(path);
    const QString line = QStringLiteral("The picture %1 cannot be read.").arg(path);
    qWarning("%s", qPrintable(line));
    try {
        core::AppendTempLog(QStringLiteral("Velmar2003.log"), line);
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

}  // namespace mainwindow
