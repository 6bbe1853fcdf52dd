// The glyph of a button that shows a value beside a caption block: the block is a picture of the
// images folder or the button's own caption, and the value stands in a white framed box after it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace mainwindow {

// A bitmap 6 pixels smaller than the button each way, on the face colour. The block starts at x 2
// (a picture vertically centred, its silver transparent; without one the caption); the box follows
// 15 pixels after it, boxWidth wide but never past the button's width less 8, as high as the button
// less 11, with the value centred in the font 2 points smaller.
QPixmap PictureGlyph(const QString& value, int boxWidth, const QSize& buttonSize, const QFont& font,
                     const QColor& face, const QPixmap& picture, const QString& caption);

}  // namespace mainwindow
