#include "core/bookmarkglyphs.h"

#include <QImage>
#include <QPainter>

#include <array>

namespace core {

namespace {

QImage drawBook(int n, bool set)
{
    QImage pm(16, 16, QImage::Format_ARGB32_Premultiplied);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor cover = set ? QColor(178, 34, 34) : QColor(150, 150, 150);
    // The pages show as a white edge under and beside the cover.
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(3, 2, 11, 12);
    p.setPen(set ? QColor(110, 20, 20) : QColor(100, 100, 100));
    p.setBrush(cover);
    p.drawRect(1, 0, 11, 12);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 0, 12, 13), Qt::AlignCenter, QString::number(n));
    return pm;
}

}  // namespace

QPixmap BookmarkGlyph(int index)
{
    if (index < 0 || index >= BookmarkGlyphCount)
        return {};
    // Drawn once per run; kept as images, which may outlive the application object.
    static std::array<QImage, BookmarkGlyphCount> glyphs;
    QImage& glyph = glyphs[size_t(index)];
    if (glyph.isNull())
        glyph = drawBook(index % 10, index < 10);
    return QPixmap::fromImage(glyph);
}

}  // namespace core
