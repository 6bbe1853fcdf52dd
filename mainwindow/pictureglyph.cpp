/*
 * Paints the glyph in one pass with a single painter. The caption block comes first, and its drawn
 * width decides where the framed box starts; the box is then drawn through DrawFramedValue.
 */
#include "mainwindow/pictureglyph.h"

#include "mainwindow/layout.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace mainwindow {

QPixmap PictureGlyph(const QString& value, int boxWidth, const QSize& buttonSize, const QFont& font,
                     const QColor& face, const QPixmap& picture, const QString& caption)
{
    // std::max keeps the pixmap at least 1×1 for buttons of 6 pixels or less.
    QPixmap glyph(std::max(1, buttonSize.width() - 6), std::max(1, buttonSize.height() - 6));
    glyph.fill(face);
    QPainter painter(&glyph);
    painter.setFont(font);
    int blockWidth = 0;
    if (!picture.isNull()) {
        QPixmap block = picture;
        block.setMask(picture.createMaskFromColor(QColor(192, 192, 192)));
        painter.drawPixmap(2, (glyph.height() - block.height()) / 2, block);
        blockWidth = block.width();
    } else if (!caption.isEmpty()) {
        const QRect room(2, 0, glyph.width() - 2, glyph.height());
        const QRect used = painter.boundingRect(room, Qt::AlignLeft | Qt::AlignVCenter, caption);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, caption);
        blockWidth = used.width();
    }
    // Example: a 16-pixel picture, boxWidth 40 and a 100×30 button give left 31, right min(71, 92)
    // = 71 and height 19, with the box at y (24 − 19) / 2 = 2.
    const int left = blockWidth + 15;
    const int right = std::min(left + boxWidth, buttonSize.width() - 8);
    const int height = buttonSize.height() - 11;
    // When the button is too narrow or too low for a box, only the block is drawn.
    if (right <= left || height <= 0)
        return glyph;
    const QRect box(left, (glyph.height() - height) / 2, right - left, height);
    DrawFramedValue(painter, box, value, font);
    return glyph;
}

}  // namespace mainwindow
