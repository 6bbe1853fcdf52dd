/*
 * A line edit that first passes each key press to the shared Enter-as-Tab handler and keeps Enter
 * out of the parent dialog. On key release, AutoSkip moves on when the field is full. OnEnter,
 * OnExit and the focus color follow only the focus changes that FieldFocus accepts. CharCase is
 * kept by a validator that rewrites the input.
 */
#include "controls/eedit.h"

#include <QValidator>

namespace controls {

namespace {

// A line edit's own limit when none is set.
constexpr int kUnlimited = 32767;

class CharCaseValidator : public QValidator {
public:
    CharCaseValidator(TEditCharCase charCase, QObject* parent) : QValidator(parent), m_charCase(charCase) {}
    State validate(QString& input, int&) const override
    {
        // Input is rewritten in place and always accepted, so typed or pasted letters change case
        // instead of being refused.
        input = m_charCase == ecUpperCase ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    TEditCharCase m_charCase;
};

}  // namespace

TCustomEEdit::TCustomEEdit(QWidget* parent) : QLineEdit(parent), m_focusColor(baseColor(this))
{
}

void TCustomEEdit::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    setAlignment(qtAlignment(alignment));
}

int TCustomEEdit::MaxLength() const
{
    // The line edit's default limit reads back as 0: SetMaxLength(0) stores 32767, and MaxLength
    // then answers 0 again.
    return maxLength() == kUnlimited ? 0 : maxLength();
}

void TCustomEEdit::SetMaxLength(int maxLength)
{
    setMaxLength(maxLength <= 0 ? kUnlimited : maxLength);
}

void TCustomEEdit::SetCharCase(TEditCharCase charCase)
{
    if (charCase == m_charCase)
        return;
    m_charCase = charCase;
    delete validator();
    if (charCase == ecNormal) {
        setValidator(nullptr);
        return;
    }
    setValidator(new CharCaseValidator(charCase, this));
    // The validator acts only on later edits, so the text already in the field is converted here.
    setText(charCase == ecUpperCase ? text().toUpper() : text().toLower());
}

int TCustomEEdit::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TCustomEEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Converted keys (Enter, Up, Down) are used up here, before the line edit's own key
        // handling sees them.
        if (m_keys.keyPress(this, key, [this](bool next) { focusNextPrevChild(next); }))
            return true;
        if (isEnterKey(key->key())) {
            // An Enter that was not turned into a move stays in the field: a dialog's default button
            // must not fire from an edit.
            QLineEdit::event(event);
            // The line edit's own Enter handling runs first. Accepting the event and returning
            // true keeps it from reaching the parent.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TCustomEEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // This is checked on release, when the typed character is already in the text and SelStart
    // counts it.
    if (hasFocus() && autoSkipDue(event->key(), event->modifiers(), event->isAutoRepeat(), m_autoSkip, MaxLength(), SelStart()))
        SkipToNext();
}

void TCustomEEdit::SkipToNext()
{
    focusNextPrevChild(true);
}

void TCustomEEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // OnEnter and the focus color follow only the focus changes that m_field accepts.
    if (!m_field.enter(event))
        return;
    emit OnEnter();
    m_focusColor.enter(this);
}

void TCustomEEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_field.leave(event))
        return;
    emit OnExit();
    m_focusColor.exit(this);
}

}  // namespace controls
