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

void FocusColor::enter(QWidget* widget)
{
    m_saved = baseColor(widget);
    setBaseColor(widget, m_colorEnter);
    m_entered = true;
}

void FocusColor::exit(QWidget* widget)
{
    setBaseColor(widget, m_saved);
    m_entered = false;
}

}  // namespace controls
