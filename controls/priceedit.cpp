/*
 * A right-aligned number field whose text, caret and selection live in a PriceEntry built with the
 * locale's decimal separator. Every edit goes through the entry, and refresh copies the entry's
 * text and selection into the line edit. Focus-in remembers the text so that Escape can restore it
 * while m_modified is set. Leaving for another field parses the text: on success OnExit is
 * emitted; otherwise an error is reported once the current focus change is over, and focus is
 * taken back. Rejected widths, decimal counts and values are reported with the too-wide message.
 */
#include "controls/priceedit.h"

#include "controls/bypassinput.h"
#include "controls/errorreport.h"
#include "controls/focuscolor.h"
#include "controls/keyboard.h"
#include "controls/localeseparators.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace controls {

TPriceEdit::TPriceEdit(QWidget* parent)
    : QLineEdit(parent), m_entry(decimalSeparator()),
      m_invalidNumberMessage(QStringLiteral("'%s' is not a valid floating point value")),
      m_tooWideMessage(QStringLiteral("The value %s does not fit into the field"))
{
    // Text only ever changes through the mask: drops and the stock menu would bypass it.
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignRight);
    // The line edit's limit starts at the entry's default length.
    QLineEdit::setMaxLength(m_entry.MaxLength());
    refresh();
}

void TPriceEdit::SetMaxLength(int length)
{
    QLineEdit::setMaxLength(std::max(0, length));
    // The value is read before the change, so the report shows the number that no longer fits.
    const double value = m_entry.FloatValue();
    if (!m_entry.setMaxLength(length))
        reportTooWide(value);
    refresh();
}

void TPriceEdit::SetMaxDes(int decimals)
{
    const double value = m_entry.FloatValue();
    if (!m_entry.setMaxDes(decimals))
        reportTooWide(value);
    refresh();
}

bool TPriceEdit::SetFloatValue(double value)
{
    const bool taken = m_entry.setFloatValue(value);
    if (!taken)
        reportTooWide(value);
    refresh();
    return taken;
}

void TPriceEdit::reportTooWide(double value)
{
    QString message = m_tooWideMessage;
    // The value is shown at MaxDes decimals: 1234.5 with 2 decimals reads '1234.50'.
    message.replace(QLatin1String("%s"), QString::number(value, 'f', m_entry.MaxDes()));
    reportError(this, message);
}

void TPriceEdit::SetText(const QString& text)
{
    m_entry.setText(text);
    refresh();
}

void TPriceEdit::refresh()
{
    QLineEdit::setText(m_entry.text());
    // The selection is pushed only while the field has focus.
    if (hasFocus())
        QLineEdit::setSelection(m_entry.selStart(), m_entry.selLength());
}

void TPriceEdit::edited()
{
    // Any edit marks the field as modified, which makes Escape restore the saved text.
    m_modified = true;
    refresh();
}

bool TPriceEdit::event(QEvent* event)
{
    // While the text is modified, Escape belongs to the edit and not to a cancel button.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override lets this Escape press reach keyPressEvent instead of firing a
        // shortcut.
        if (key->key() == Qt::Key_Escape && m_modified) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TPriceEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that map to a focus move under EnterUpDown leave the field before any other handling.
    if (const FocusMove move = focusMoveForKey(event->key(), event->modifiers(), ConvertedKeys::EnterUpDown);
        move != FocusMove::None) {
        focusNextPrevChild(move == FocusMove::Next);
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste(QApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // When nothing was modified, Escape is ignored so that it reaches the parent, for example
        // a dialog's cancel.
        if (!m_modified) {
            event->ignore();
            return;
        }
        // Restores the text saved at focus-in.
        m_entry.setText(m_savedText);
        m_modified = false;
        refresh();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with Ctrl or Alt stays in the field; a dialog's default button must not fire.
        return;
    // Movement keys fall through to the shared refresh at the end.
    case Qt::Key_Left:
        m_entry.moveLeft(shift);
        break;
    case Qt::Key_Right:
        m_entry.moveRight(shift);
        break;
    case Qt::Key_Home:
        m_entry.moveHome(shift);
        break;
    case Qt::Key_End:
        m_entry.moveEnd(shift);
        break;
    case Qt::Key_Delete:
        // Shift+Delete and Ctrl+Delete do nothing, and a read-only field ignores deletion.
        if (shift || ctrl || isReadOnly())
            return;
        m_entry.deleteForward();
        edited();
        return;
    case Qt::Key_Backspace:
        if (isReadOnly())
            return;
        m_entry.deleteBackward();
        edited();
        return;
    default: {
        const QString typed = event->text();
        // Non-printable keys and Ctrl combinations are ignored so that they propagate to the
        // parent.
        if (typed.size() != 1 || !typed[0].isPrint() || ctrl) {
            event->ignore();
            return;
        }
        if (isReadOnly())
            return;
        typeChar(typed[0]);
        return;
    }
    }
    refresh();
}

void TPriceEdit::typeChar(QChar ch)
{
    // A rejected character beeps and leaves m_modified as it was.
    if (m_entry.typeChar(ch) == PriceEntry::Typed::Beep)
        QApplication::beep();
    else
        edited();
}

void TPriceEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A composed text is typed like keys; the composition itself never shows in the mask.
    if (!isReadOnly())
        for (QChar ch : event->commitString())
            typeChar(ch);
    event->accept();
}

void TPriceEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // Focus moves to the next field once autoSkipDue judges the entry full from its length and
    // selection start.
    if (hasFocus() && autoSkipDue(event->key(), event->modifiers(), event->isAutoRepeat(), m_autoSkip,
                                  m_entry.MaxLength(), m_entry.selStart()))
        focusNextPrevChild(true);
}

void TPriceEdit::cut()
{
    if (m_entry.selLength() == 0)
        return;
    QApplication::clipboard()->setText(m_entry.selectedText());
    if (isReadOnly())
        return;
    // Cutting blanks the selection in place instead of removing characters.
    m_entry.blankSelection();
    edited();
}

void TPriceEdit::paste(const QString& clip)
{
    if (isReadOnly())
        return;
    m_entry.paste(clip);
    edited();
}

void TPriceEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The field is left-aligned while editing and right-aligned only while it has no focus.
    setAlignment(Qt::AlignLeft);
    // A normal focus-in saves the text for Escape and clears the modified flag; auto-select
    // applies only to keyboard or programmatic focus. A return after a failed exit keeps both the
    // saved text and the flag.
    if (!m_refocus) {
        m_savedText = m_entry.text();
        m_modified = false;
        if (m_autoSelect && event->reason() != Qt::MouseFocusReason)
            m_entry.setSelection(0, m_entry.MaxLength());
        else
            m_entry.setCaret(m_entry.selStart());
    } else {
        m_entry.setCaret(m_entry.selStart());
    }
    m_refocus = false;
    refresh();
}

void TPriceEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    setAlignment(Qt::AlignRight);
    // Losing focus to anything that isn't another field, or during the error round trip, does not
    // count as leaving.
    if (!isFieldFocusChange(event) || m_refocus)
        return;
    if (leave()) {
        emit OnExit();
        return;
    }
    // m_refocus stays set until the next focus-in, so the focus loss while the error shows does
    // not check the text again.
    m_refocus = true;
    QString message = m_invalidNumberMessage;
    message.replace(QLatin1String("%s"), m_entry.text().trimmed());
    // The error and the refocus run queued, after the current focus change has finished.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            reportError(this, message);
            setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool TPriceEdit::leave()
{
    // The selection collapses to a caret at its start before the check.
    m_entry.setCaret(m_entry.selStart());
    // Reading back the text that shows the value would round it to the layout for nothing.
    if (m_entry.showsValue()) {
        m_modified = false;
        refresh();
        return true;
    }
    m_entry.setText(m_entry.leftText());
    const std::optional<double> value = m_entry.parse(m_entry.text());
    // Text that cannot be parsed stays as typed, and leaving fails.
    if (!value) {
        refresh();
        return false;
    }
    // The parsed number becomes the value and the modified flag clears.
    m_entry.setFloatValue(*value);
    m_modified = false;
    refresh();
    return true;
}

void TPriceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (const std::optional<QString> selection = middleButtonPaste(event)) {
        if (!selection->isEmpty())
            paste(*selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    // The caret or selection the base class placed is copied into the entry and shown back.
    if (hasSelectedText())
        m_entry.setSelection(selectionStart(), selectedText().size());
    else
        m_entry.setCaret(cursorPosition());
    refresh();
}

}  // namespace controls
