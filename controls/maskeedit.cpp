/*
 * Stores the edit mask in the forms' notation, hands QLineEdit a converted input mask and reports
 * the masked length. Key presses first go to an EnterAsTab helper, which may turn them into focus
 * moves. After each key release with a mask set, autoSkipDue decides whether focus moves on to the
 * next field.
 */
#include "controls/maskeedit.h"

#include "controls/editmask.h"

namespace controls {

TMaskEEdit::TMaskEEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEEdit::SetEditMask(const QString& editMask)
{
    m_editMask = editMask;
    setInputMask(qtInputMask(editMask));
}

int TMaskEEdit::MaxLength() const
{
    // Without a mask, the QLineEdit limit applies.
    return m_editMask.isEmpty() ? maxLength() : editMaskLength(m_editMask);
}

int TMaskEEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TMaskEEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_keys.keyPress(this, key, [this](bool next) { focusNextPrevChild(next); }))
            return true;
    }
    return QLineEdit::event(event);
}

void TMaskEEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (hasFocus() && !m_editMask.isEmpty() &&
        autoSkipDue(event->key(), event->modifiers(), event->isAutoRepeat(), m_autoSkip, MaxLength(), SelStart()))
        focusNextPrevChild(true);
}

}  // namespace controls
