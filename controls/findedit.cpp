/*
 * A line edit that searches as the user types. Each printable character is inserted and looked up
 * through findText, and a found value replaces the text with its untyped tail selected as a
 * completion. m_typed, m_typedEnd and m_completion hold the typed text, where it ends and whether
 * a completion is showing. Delete, Backspace and the next character take the completion back
 * first; caret keys, clicks, paste, cut and focus entry end it. Up and Down step through the rows
 * with stepRow.
 */
#include "controls/findedit.h"

#include "controls/keyboard.h"

#include <QKeyEvent>

namespace controls {

namespace {
// A line edit's own limit when none is set.
constexpr int Unlimited = 32767;
}  // namespace

TCustomFindEdit::TCustomFindEdit(QWidget* parent) : QLineEdit(parent)
{
    resize(121, 25);
    setFocusPolicy(Qt::StrongFocus);
}

int TCustomFindEdit::MaxLength() const
{
    return maxLength() == Unlimited ? 0 : maxLength();
}

void TCustomFindEdit::SetMaxLength(int length)
{
    setMaxLength(length <= 0 ? Unlimited : length);
}

bool TCustomFindEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves the focus here, before keyPressEvent sees it.
        if (m_keys.keyPress(this, key, [this](bool next) { focusNextPrevChild(next); }))
            return true;
    }
    return QLineEdit::event(event);
}

void TCustomFindEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut)) {
        // A pasted or cut text is the user's own; no completion is pending any more.
        if (!event->matches(QKeySequence::Copy))
            m_completion = false;
        QLineEdit::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool alt = mods & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt)
            break;
        // Alt+Up and Alt+Down fall through to the line edit, because their text is not one
        // printable character.
        step(event->key() == Qt::Key_Down);
        m_typed.clear();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!dropCompletion())
            QLineEdit::keyPressEvent(event);
        m_completion = false;
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        m_completion = false;
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Escape, Return and Enter stop here and never reach the line edit or the parent window.
        event->accept();
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Control combinations and keys without exactly one printable character go to the line edit
    // unchanged.
    if (text.size() != 1 || !text[0].isPrint() || (mods & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly())
        typeChar(text);
}

bool TCustomFindEdit::dropCompletion()
{
    if (!m_completion)
        return false;
    setText(m_typed);
    setCursorPosition(m_typedEnd);
    return true;
}

void TCustomFindEdit::typeChar(const QString& ch)
{
    // A shown completion is taken back so that the new character goes right after the typed text.
    if (m_completion) {
        setText(m_typed);
        setCursorPosition(m_typedEnd);
    }
    if (selectedText().size() > 1)
        del();
    const int at = cursorPosition();
    QString text = QLineEdit::text();
    // A character that would pass the limit is dropped. With a limit of 3 and the text "abc", 3 <
    // 4 returns.
    if (maxLength() < text.size() + 1)
        return;
    text.insert(at, ch);
    setText(text);
    setCursorPosition(at + 1);
    const FindTarget t = target();
    // When no search is possible, the character stays but OnFind is not raised.
    if (!canSearch(t))
        return;
    m_typed = text;
    if (const std::optional<QString> value = findText(t, m_typed)) {
        showCompletion(*value, cursorPosition());
    } else {
        ++m_typedEnd;
        m_completion = false;
    }
    emit OnFind(m_completion);
}

void TCustomFindEdit::showCompletion(const QString& value, int typedEnd)
{
    m_typedEnd = typedEnd;
    setText(value);
    // Example: "ab" typed and completed to "Abbey" gives setSelection(5, -3). This selects "bey"
    // with the caret ending at 2, so the next character replaces the tail.
    setSelection(int(value.size()), typedEnd - int(value.size()));
    m_completion = true;
}

void TCustomFindEdit::step(bool down)
{
    if (const std::optional<QString> value = stepRow(target(), m_nextRecType, down, QLineEdit::text())) {
        setText(*value);
        // The whole value is selected with the caret at its start, so typing replaces it. OnFind
        // is raised only when stepRow moved.
        setSelection(int(value->size()), -int(value->size()));
        m_completion = true;
        emit OnFind(true);
    }
}

void TCustomFindEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    if (hasFocus() && autoSkipDue(event->key(), event->modifiers(), event->isAutoRepeat(), m_autoSkip, MaxLength(), selStart))
        focusNextPrevChild(true);
}

void TCustomFindEdit::focusInEvent(QFocusEvent* event)
{
    // Each visit to the field starts a new search.
    m_typed.clear();
    m_completion = false;
    QLineEdit::focusInEvent(event);
}

void TCustomFindEdit::mousePressEvent(QMouseEvent* event)
{
    // A click ends the completion, so the shown text stays as it is.
    m_completion = false;
    QLineEdit::mousePressEvent(event);
}

}  // namespace controls
