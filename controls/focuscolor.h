// The highlight colour that an entry control takes while it has the focus (ColorEnter).
#pragma once

#include <QColor>
#include <QFocusEvent>
#include <QWidget>

namespace controls {

// The background of an entry control (Color).
QColor baseColor(const QWidget* widget);
void setBaseColor(QWidget* widget, const QColor& color);

// Focus that a popup menu or another window takes for a while is no leaving of the field: the
// handlers of OnExit must not run when the user only switches windows.
bool isFieldFocusChange(const QFocusEvent* event);

// Entry into and exit from a field, as OnEnter and OnExit report them.
class FieldFocus {
public:
    bool entered() const { return m_entered; }
    // True when the focus change enters (or leaves) the field; records the new state.
    bool enter(const QFocusEvent* event);
    bool leave(const QFocusEvent* event);

private:
    bool m_entered = false;
};

class FocusColor {
public:
    explicit FocusColor(const QColor& colorEnter) : m_colorEnter(colorEnter) {}

    const QColor& colorEnter() const { return m_colorEnter; }
    // Takes effect at the next focus entry.
    void setColorEnter(const QColor& color) { m_colorEnter = color; }

    // After the control's OnEnter: keep the colour in force and show the highlight.
    void enter(QWidget* widget);
    // After the control's OnExit: put back the colour kept at entry.
    void exit(QWidget* widget);

private:
    QColor m_colorEnter;
    QColor m_saved;
};

}  // namespace controls
