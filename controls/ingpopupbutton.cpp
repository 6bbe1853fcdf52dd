/*
 * Draws a drop-down arrow over the right end of a tool button and, on a press, runs the popup menu
 * below it before reporting the click. popupArrowLines turns the arrow area into the horizontal
 * lines of a downward triangle, each one pixel shorter at both ends than the line above.
 */
#include "controls/ingpopupbutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace controls {

QList<ArrowLine> popupArrowLines(const QRect& area)
{
    // area holds (left, top)-(right, bottom) with right and bottom excluded, as the layouts give it.
    const int areaRight = area.left() + area.width();
    const int areaBottom = area.top() + area.height();
    const int w2 = area.width() / 2;
    const int h2 = area.height() / 2;
    const int q = w2 / 2;
    QList<ArrowLine> lines;
    // For an 11 x 21 area at left L and top 2: w2 = 5, h2 = 10, q = 2, bottom 23, so y starts at
    // 12. Lines at y 12 to 15 run from L+2 to L+9, L+3 to L+8, L+4 to L+7 and L+5 to L+6, then
    // left meets right and the loop stops.
    int y = areaBottom - (q + h2) + 1;
    int left = area.left() + q;
    int right = areaRight - q;
    while (left < right) {
        lines.append({y, left, right});
        ++y;
        ++left;
        --right;
    }
    return lines;
}

TIngPopupButton::TIngPopupButton(QWidget* parent) : QToolButton(parent)
{
    resize(75, 25);
    setAutoRaise(true);
}

void TIngPopupButton::SetArrowWidth(int width)
{
    if (width == m_arrowWidth)
        return;
    m_arrowWidth = width;
    update();
}

void TIngPopupButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter p(this);
    // The area leaves 2 pixels at the right, top and bottom for the button's frame.
    const QRect area(width() - m_arrowWidth, 2, m_arrowWidth - 2, height() - 4);
    p.fillRect(area, palette().color(QPalette::Button));
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Dark));
    for (const ArrowLine& line : popupArrowLines(area))
        p.drawLine(line.left, line.y, line.right - 1, line.y);
}

void TIngPopupButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    if (event->button() == Qt::LeftButton) {
        setDown(true);
        repaint();
    }
    if (m_popupMenu)
        m_popupMenu->exec(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
    // The button releases itself: the real release that follows finds it up and does nothing.
    setDown(false);
    // clicked is emitted on every press of an enabled button, with or without a menu and for any
    // mouse button.
    emit clicked();
    update();
}

}  // namespace controls
