/*
 * Extends a tool button so a left press counts one step and, with tbAllowTimer, starts a repeat
 * timer: first after 400 ms, then every 100 ms. Each tick while the button is down advances the
 * accelerator and emits clicked, and release stops the timer. tbFocusRect adds a style focus
 * frame.
 */
#include "controls/datespeedbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace controls {

TDateSpeedButton::TDateSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

TDateSpeedButton::~TDateSpeedButton() = default;

void TDateSpeedButton::SetDateBtnState(TDateBtnState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void TDateSpeedButton::keyClick()
{
    m_accelerator.press();
    emit clicked(false);
}

void TDateSpeedButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_accelerator.press();
    if (m_state & tbAllowTimer) {
        // The timer is made once, on the first press, and reused afterwards.
        if (!m_timer) {
            m_timer = makeRepeatTimer();
            m_timer->onTimeout = [this] { timerTick(); };
        }
        m_timer->setInterval(FirstRepeatMs);
        m_timer->start();
    }
}

void TDateSpeedButton::timerTick()
{
    m_timer->setInterval(RepeatMs);
    // Off the button while still held: no repeats until the pointer comes back.
    if (!isDown())
        return;
    m_accelerator.tick(m_accelerate);
    // A throwing clicked handler stops the timer before the exception goes on, so ticks do not
    // continue.
    try {
        emit clicked(false);
    } catch (...) {
        m_timer->stop();
        throw;
    }
}

void TDateSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    if (m_timer)
        m_timer->stop();
}

void TDateSpeedButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!(m_state & tbFocusRect))
        return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3);
    if (isDown())
        option.rect.translate(1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

}  // namespace controls
