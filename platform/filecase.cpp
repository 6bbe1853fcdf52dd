/*
 * Finds a path's last component in its folder while ignoring letter case, for files stored in a
 * case other than the one asked for.
 */
#include "platform/filecase.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString ResolveFileCase(const QString& path)
{
    QFileInfo info(path);
    // An empty path, or one that exists, needs no search.
    if (info.exists() || path.isEmpty())
        return path;
    const QString name = info.fileName();
    QDir folder = info.dir();
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return path.left(path.size() - name.size()) + entry;
    return path;
}

}  // namespace platform
