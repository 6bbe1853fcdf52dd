/*
 * Paints a small check box whose box is a square as tall as the widget, with the caption to its
 * right. A left release inside it asks littleCheckBoxClick for the new state, which lets the
 * OnBeforeChange handler keep the state as it was, then emits OnAfterChange. Hover draws a sunken
 * frame, and a disabled box draws grey with embossed text.
 */
#include "controls/littlecheckbox.h"

#include <QMouseEvent>
#include <QPainter>

namespace controls {

bool littleCheckBoxClick(bool checked, const TChangeEvent& onBeforeChange, QObject* sender)
{
    // The handler gets the current state in change. Left alone, the state toggles: false gives
    // true. If the handler flips change, the current state is kept.
    bool change = checked;
    if (onBeforeChange)
        onBeforeChange(sender, change);
    return change == checked ? !checked : checked;
}

int littleCheckBoxTickWidth(int height)
{
    // A height of 20 gives a 2-pixel tick and 40 gives 4; the tick is never thinner than 2.
    return std::max(2, height / 10);
}

TLittleCheckBox::TLittleCheckBox(QWidget* parent) : QWidget(parent)
{
    resize(50, 20);
}

void TLittleCheckBox::SetChecked(bool checked)
{
    m_checked = checked;
    update();
}

void TLittleCheckBox::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (m_autoSize)
        fitWidth();
    update();
}

void TLittleCheckBox::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (autoSize)
        fitWidth();
}

void TLittleCheckBox::fitWidth()
{
    // Caption width plus the square box (height) plus a 4-pixel gap; the height stays as it is.
    resize(fontMetrics().horizontalAdvance(m_caption) + height() + 4, height());
}

void TLittleCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int h = height();
    const bool enabled = isEnabled();
    const QColor ink = enabled ? QColor(Qt::black) : QColor(Qt::gray);

    // QRect from points is inclusive, so the fill covers pixels 3 to h-3 inside the outline.
    p.fillRect(QRect(QPoint(3, 3), QPoint(h - 3, h - 3)), enabled ? Qt::white : Qt::lightGray);
    if (m_hover) {
        // Sunken frame.
        p.setPen(Qt::gray);
        p.drawPolyline(QPolygon({QPoint(2, h - 4), QPoint(2, 2), QPoint(h - 3, 2)}));
        p.setPen(Qt::lightGray);
        p.drawPolyline(QPolygon({QPoint(h - 4, 3), QPoint(h - 4, h - 4), QPoint(3, h - 4)}));
        p.setPen(Qt::black);
        p.drawPolyline(QPolygon({QPoint(3, h - 4), QPoint(3, 3), QPoint(h - 4, 3)}));
    } else {
        p.setPen(ink);
        p.drawRect(QRect(2, 2, h - 5, h - 5));  // outline over pixels 2 .. h-3
    }
    if (m_checked) {
        p.setPen(QPen(ink, littleCheckBoxTickWidth(h)));
        // For h = 20 the tick runs (5, 10) to (10, 15) to (15, 5).
        p.drawPolyline(QPolygon({QPoint(5, h / 2), QPoint(h / 2, h - 5), QPoint(h - 5, 5)}));
    }
    const int y = (h - fontMetrics().height()) / 2;
    const QRect textBox(h + 2, y, width() - h - 2, fontMetrics().height());
    // Disabled text is embossed: a light copy shifted right with a dark copy shifted up over it.
    if (!enabled) {
        p.setPen(palette().color(QPalette::Light));
        p.drawText(textBox.translated(1, 0), Qt::AlignLeft | Qt::AlignTop, m_caption);
        p.setPen(palette().color(QPalette::Dark));
        p.drawText(textBox.translated(0, -1), Qt::AlignLeft | Qt::AlignTop, m_caption);
    } else {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, m_caption);
    }
}

void TLittleCheckBox::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // A disabled box shows no hover frame.
    if (!isEnabled())
        return;
    m_hover = true;
    update();
}

void TLittleCheckBox::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!isEnabled())
        return;
    m_hover = false;
    update();
}

void TLittleCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Only a left release inside the widget counts, and only while m_changed is set.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !m_changed)
        return;
    m_checked = littleCheckBoxClick(m_checked, m_onBeforeChange, this);
    emit OnAfterChange();
    update();
}

}  // namespace controls
