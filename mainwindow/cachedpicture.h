// The pictures the panes show on every move of the current entry, read from disk once.
#pragma once

#include <QPixmap>
#include <QString>

namespace mainwindow {

// The picture file (its name matched case-insensitively in its folder); a null pixmap when missing,
// which is logged once per file.
QPixmap CachedPicture(const QString& path);
// Logs a picture of the installation that could not be read, once per file, in the start-up log
// whatever its switch says: the pane shows without it.
void LogMissingPicture(const QString& path);

}  // namespace mainwindow
