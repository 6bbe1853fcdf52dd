/*
 * Adapts QSpinBox to the field conventions: key presses go first to the EnterAsTab converter,
 * focus changes may emit OnEnter and OnExit and switch the focus colour, and a key release may
 * skip to the next field.
 */
#include "controls/spineedit.h"

#include <QLineEdit>

#include <climits>

namespace controls {

namespace {

constexpr int kUnlimited = 32767;

}  // namespace

TSpinEEdit::TSpinEEdit(QWidget* parent) : QSpinBox(parent), m_focusColor(baseColor(this))
{
    applyRange();
}

void TSpinEEdit::SetMinValue(int minValue)
{
    m_minValue = minValue;
    applyRange();
}

void TSpinEEdit::SetMaxValue(int maxValue)
{
    m_maxValue = maxValue;
    applyRange();
}

void TSpinEEdit::applyRange()
{
    // Only both at 0 lifts the bounds: min -5 with max 0 gives -5 to 0.
    if (m_minValue == 0 && m_maxValue == 0)
        setRange(INT_MIN, INT_MAX);
    else
        setRange(m_minValue, m_maxValue);
}

bool TSpinEEdit::EditorEnabled() const
{
    return !lineEdit()->isReadOnly();
}

void TSpinEEdit::SetEditorEnabled(bool enabled)
{
    lineEdit()->setReadOnly(!enabled);
}

void TSpinEEdit::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    setAlignment(qtAlignment(alignment));
}

void TSpinEEdit::SetMaxLength(int maxLength)
{
    m_maxLength = std::max(maxLength, 0);
    // 32767 is QLineEdit's own default length.
    lineEdit()->setMaxLength(m_maxLength == 0 ? kUnlimited : m_maxLength);
}

bool TSpinEEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_keys.keyPress(this, key, [this](bool next) { focusNextPrevChild(next); }))
            return true;
        // An Enter the converter left still reaches the spin box, then is accepted and reported
        // handled so it goes no further up the parent chain.
        if (isEnterKey(key->key())) {
            QSpinBox::event(event);
            event->accept();
            return true;
        }
    }
    return QSpinBox::event(event);
}

void TSpinEEdit::keyReleaseEvent(QKeyEvent* event)
{
    QSpinBox::keyReleaseEvent(event);
    const QLineEdit* edit = lineEdit();
    // With text selected, the selection start stands for the caret.
    const int selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (hasFocus() && autoSkipDue(event->key(), event->modifiers(), event->isAutoRepeat(), m_autoSkip, m_maxLength, selStart))
        focusNextPrevChild(true);
}

void TSpinEEdit::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    // When m_field.enter returns false, neither OnEnter nor the colour change happens.
    if (!m_field.enter(event))
        return;
    emit OnEnter();
    m_focusColor.enter(this);
}

void TSpinEEdit::focusOutEvent(QFocusEvent* event)
{
    QSpinBox::focusOutEvent(event);
    if (!m_field.leave(event))
        return;
    emit OnExit();
    m_focusColor.exit(this);
}

}  // namespace controls
