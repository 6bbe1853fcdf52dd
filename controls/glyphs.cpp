/*
 * Paints the date and time control glyphs into transparent pixmaps at fixed sizes. controlGlyph
 * maps each resource name to one of four painters, and several names share a picture.
 */
#include "controls/glyphs.h"

#include <QPainter>
#include <QPolygon>

namespace controls {

namespace {

QPixmap blank(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// A filled triangle pointing up or down, centred in a w x h picture.
QPixmap triangle(int w, int h, bool up)
{
    QPixmap pm = blank(w, h);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // For PLUS (10 x 5) half = min(5, 5) - 1 = 4, cx = 5 and top = 0, so the base runs from x 1 to
    // 9 on y 4 with the apex at (5, 0).
    const int half = std::min(w / 2, h) - 1;
    const int cx = w / 2;
    const int top = (h - half) / 2;
    if (up)
        p.drawPolygon(QPolygon({QPoint(cx - half, top + half), QPoint(cx + half, top + half), QPoint(cx, top)}));
    else
        p.drawPolygon(QPolygon({QPoint(cx - half, top), QPoint(cx + half, top), QPoint(cx, top + half)}));
    return pm;
}

// One or two arrow heads pointing left or right in an 8 x 8 picture, white for the navy title band.
QPixmap arrows(bool left, int count)
{
    QPixmap pm = blank(8, 8);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < count; ++i) {
        // A single head sits at x 2, centred in the 8 pixels. Two heads sit side by side at x 0
        // and x 4.
        const int x = count == 1 ? 2 : i * 4;
        if (left)
            p.drawPolygon(QPolygon({QPoint(x + 4, 0), QPoint(x + 4, 8), QPoint(x, 4)}));
        else
            p.drawPolygon(QPolygon({QPoint(x, 0), QPoint(x, 8), QPoint(x + 4, 4)}));
    }
    return pm;
}

QPixmap diary()
{
    QPixmap pm = blank(11, 12);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 1, 10, 10);
    p.fillRect(1, 2, 9, 2, Qt::darkRed);
    // A grid of 3 rows (y 5, 7, 9) by 4 columns (x 2 to 8) gives 12 day dots under the red band.
    for (int y = 5; y < 11; y += 2)
        for (int x = 2; x < 10; x += 2)
            p.drawPoint(x, y);
    return pm;
}

QPixmap ring(int size, const QColor& colour, qreal width)
{
    QPixmap pm = blank(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour);
    pen.setWidthF(width);
    p.setPen(pen);
    // Red gives only an outline; any other colour is also filled. The ellipse is inset by half the
    // pen width so the stroke stays inside the picture.
    p.setBrush(colour == Qt::red ? Qt::NoBrush : QBrush(colour));
    p.drawEllipse(QRectF(width / 2, width / 2, size - width, size - width));
    return pm;
}

}  // namespace

QPixmap controlGlyph(const QString& name)
{
    // The TIME variants reuse the date spin glyphs.
    if (name == "PLUS" || name == "TIMEPLUS")
        return triangle(10, 5, true);
    if (name == "MINUS" || name == "TIMEMINUS")
        return triangle(10, 6, false);
    if (name == "DIARY")
        return diary();
    if (name == "DECYEAR")
        return arrows(true, 2);
    if (name == "DECMONTH")
        return arrows(true, 1);
    if (name == "INCMONTH")
        return arrows(false, 1);
    if (name == "INCYEAR")
        return arrows(false, 2);
    if (name == "ELLIPSE")
        return ring(16, QColor(Qt::darkBlue), 1.0);
    if (name == "TODAY")
        return ring(20, Qt::red, 1.5);
    return {};
}

}  // namespace controls
