/*
 * Swaps an entry control's palette Base colour for a highlight while it has the focus, and tracks
 * entry into and exit from a field. Focus taken by a popup or another window does not count as
 * leaving, so OnExit and the colour restore run only on real field changes.
 */
#include "controls/focuscolor.h"

#include <QPalette>

namespace controls {

QColor baseColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::Base);
}

void setBaseColor(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, color);
    widget->setPalette(pal);
}

bool isFieldFocusChange(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

// A popup taking the focus back is no entry. A second entry while already entered is refused too,
// which covers a return from another window after leave() refused to leave.
bool FieldFocus::enter(const QFocusEvent* event)
{
    if (m_entered || event->reason() == Qt::PopupFocusReason)
        return false;
    m_entered = true;
    return true;
}

bool FieldFocus::leave(const QFocusEvent* event)
{
    if (!m_entered || !isFieldFocusChange(event))
        return false;
    m_entered = false;
    return true;
}

// The colour is read at every entry, so a Color changed between entries is kept and restored at
// the next exit.
void FocusColor::enter(QWidget* widget)
{
    m_saved = baseColor(widget);
    setBaseColor(widget, m_colorEnter);
}

void FocusColor::exit(QWidget* widget)
{
    setBaseColor(widget, m_saved);
}

}  // namespace controls
