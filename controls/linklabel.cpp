/*
 * Shows a label as a link while the mouse is over it. The palette and font are saved on entry and
 * restored on leaving, and a click is reported only for a left release inside the label.
 */
#include "controls/linklabel.h"

#include <QMouseEvent>

namespace controls {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    // Saved on every entry, so changes made while the mouse is outside survive the highlight.
    m_savedPalette = palette();
    m_savedFont = font();
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, m_linkColor);
    setPalette(pal);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    emit OnMouseEnter();
}

void TLinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setPalette(m_savedPalette);
    setFont(m_savedFont);
    emit OnMouseLeave();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after dragging off it, gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick();
}

}  // namespace controls
