/*
 * Computes the meter's bar width and caption as free functions, and paints TAMeter from its stored
 * properties. Each setter stores its value and schedules a repaint; the text colour setter skips
 * the repaint when the colour is unchanged. paintEvent fills the background one pixel inside the
 * edges and draws the bar from the left edge to meterBarWidth. It then draws the caption in a text
 * band centred vertically, and last a black frame or a 3D bevel over the rim. Mouse enter, leave
 * and release are passed on as the OnMouseEnter, OnMouseLeave and OnClick signals.
 */
#include "controls/ameter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace controls {

namespace {

// Rounding of the stored layouts: to the nearest integer, halves to even.
int roundHalfEven(double value)
{
    // std::nearbyint follows the current rounding mode, which by default rounds halves to even:
    // 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

}  // namespace

int meterBarWidth(int width, int min, int max, int position)
{
    // An empty range draws the bar up to the frame, and it also keeps the division below from
    // dividing by zero.
    if (max == min)
        return width - 1;
    // Example: width 100, min 0, max 200, position 50 gives 100 / 200 * 50 = 25. A position below
    // min gives a negative width, which fill skips.
    return roundHalfEven(double(width) / (max - min) * (position - min));
}

QString meterText(const QString& text, int min, int max, int position, bool percentage)
{
    // This also avoids dividing by zero; the caption reads 100% here even when percentage is off.
    if (max == min)
        return u' ' + text + QStringLiteral(" 100%");
    if (percentage)
        return u' ' + text + u' ' + QString::number(roundHalfEven(100.0 / (max - min) * (position - min))) +
               QStringLiteral("% ");
    return u' ' + text + u' ';
}

TAMeter::TAMeter(QWidget* parent) : QWidget(parent)
{
    resize(100, 20);
}

void TAMeter::SetPosition(int position) { m_position = position; update(); }
void TAMeter::SetMin(int min) { m_min = min; update(); }
void TAMeter::SetMax(int max) { m_max = max; update(); }
void TAMeter::SetPercentage(bool percentage) { m_percentage = percentage; update(); }
void TAMeter::SetText(const QString& text) { m_text = text; update(); }
void TAMeter::SetPenColor(const QColor& color) { m_penColor = color; update(); }
void TAMeter::SetBackColor(const QColor& color) { m_backColor = color; update(); }
void TAMeter::SetAlignment(TAlignment alignment) { m_alignment = alignment; update(); }
void TAMeter::SetCtl3D(bool ctl3D) { m_ctl3D = ctl3D; update(); }
void TAMeter::SetBorderWidth(int width) { m_borderWidth = width; update(); }

void TAMeter::SetTextColor(const QColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

void TAMeter::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        update();
}

void TAMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    // Rectangles as (left, top)-(right, bottom) with the right and bottom edges excluded.
    auto fill = [&](int l, int t, int r, int b, const QColor& c) {
        if (r > l && b > t)
            p.fillRect(QRect(l, t, r - l, b - t), c);
    };
    // One pixel is left free on every side for the frame or bevel that is drawn last.
    fill(1, 1, w - 1, h - 1, m_backColor);
    // The bar may run past the edge; the painter cuts it there.
    fill(0, 0, meterBarWidth(w, m_min, m_max, m_position), h - 1, m_penColor);

    p.setFont(font());
    p.setPen(m_textColor);
    const int band = QFontMetrics(font()).height();
    // The band is one font line high and centred vertically; the alignment then places the text
    // horizontally within it.
    const QRect textBox(0, (h - band) / 2, w, band);
    p.drawText(textBox, int(qtAlignment(m_alignment)) | Qt::TextExpandTabs,
               meterText(m_text, m_min, m_max, m_position, m_percentage));

    // Flat style: a one-pixel black rectangle covering pixels 0 to w - 1 and 0 to h - 1.
    if (!m_ctl3D) {
        p.setPen(Qt::black);
        p.drawRect(0, 0, w - 1, h - 1);
        return;
    }
    // The bevel is gray on the top and left and white on the bottom and right. Any border width
    // other than 1 adds an inner black and light gray ring.
    p.setPen(Qt::gray);
    p.drawLine(0, h - 1, 0, 0);
    p.drawLine(0, 0, w - 1, 0);
    p.setPen(Qt::white);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.drawLine(w - 1, h - 1, 0, h - 1);
    if (m_borderWidth != 1) {
        p.setPen(Qt::black);
        p.drawLine(1, h - 2, 1, 1);
        p.drawLine(1, 1, w - 2, 1);
        p.setPen(Qt::lightGray);
        p.drawLine(w - 2, 1, w - 2, h - 2);
        p.drawLine(w - 2, h - 2, 1, h - 2);
    }
}

void TAMeter::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter();
}

void TAMeter::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave();
}

void TAMeter::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A release outside the widget is not a click, so dragging off the meter before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick();
}

}  // namespace controls
