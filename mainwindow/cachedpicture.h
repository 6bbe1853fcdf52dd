// The pictures the panes show on every move of the current entry, read from disk once.
#pragma once

#include <QPixmap>
#include <QString>

namespace mainwindow {

// The picture file (its name matched case-insensitively in its folder); a null pixmap when missing.
QPixmap CachedPicture(const QString& path);

}  // namespace mainwindow
