#include "mainwindow/cachedpicture.h"

#include "platform/filecase.h"

#include <QPixmapCache>

namespace mainwindow {

QPixmap CachedPicture(const QString& path)
{
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    picture.load(platform::ResolveFileCase(path));
    if (!picture.isNull())
        QPixmapCache::insert(path, picture);
    return picture;
}

}  // namespace mainwindow
