/*
 * Puts a MaskedEntry between the keyboard, mouse and clipboard on one side and the QLineEdit text
 * on the other. Each input first copies the widget's selection into the entry (pullSelection),
 * lets the entry edit its text and cursor, and then writes the entry's text and selection back
 * (showEntry). Subclasses supply the character test, the stepping and the conversion between text
 * and values. A paste or leaving the field calls TextToValues, and a completed part calls
 * PartComplete through the entry's callback. The optional date button pair and an extra widget are
 * laid out inside the right end of the frame on every resize.
 */
#include "controls/maskededit.h"

#include "controls/bypassinput.h"
#include "controls/datebutton.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>

namespace controls {

MaskedEntryEdit::MaskedEntryEdit(QWidget* parent) : TCustomEEdit(parent)
{
    // Text only ever changes through the entry: drops and the stock menu would bypass it.
    setDragEnabled(false);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMinimumHeight(10);
    // The callback captures this; the entry is a member, so it cannot outlive the widget.
    m_entry.onPartComplete = [this](int value) { PartComplete(value); };
}

void MaskedEntryEdit::setEntryLayout(EntryLayout layout)
{
    m_entry.setLayout(std::move(layout));
    // The line edit's length limit follows the mask length, so the text cannot grow past the
    // layout.
    SetMaxLength(m_entry.MaxLength());
}

void MaskedEntryEdit::setEntryText(const QString& text)
{
    m_entry.setText(text);
    // Assigning identical text would still reset QLineEdit's cursor, so the assignment is skipped
    // when nothing differs.
    if (QLineEdit::text() != text)
        setText(text);
    // The selection is shown only while the field has focus; otherwise it stays inside the entry.
    if (hasFocus())
        setSelection(m_entry.selStart(), m_entry.selLength());
}

void MaskedEntryEdit::selectAllAfterStep()
{
    m_entry.setSelection(0, m_entry.MaxLength());
    m_entry.setCursorPos(m_entry.MaxLength());
    showEntry();
}

void MaskedEntryEdit::pullSelection()
{
    // The line edit may have moved the selection itself, for example by mouse or Select All, so
    // the entry takes it over before every operation.
    if (hasSelectedText())
        m_entry.setSelection(selectionStart(), int(selectedText().size()));
    else
        m_entry.setSelection(cursorPosition(), 0);
}

void MaskedEntryEdit::showEntry()
{
    if (QLineEdit::text() != m_entry.text())
        setText(m_entry.text());
    setSelection(m_entry.selStart(), m_entry.selLength());
}

void MaskedEntryEdit::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so keypad keys behave like the main ones; any Alt combination
    // goes to the base class untouched.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & Qt::AltModifier) {
        TCustomEEdit::keyPressEvent(event);
        return;
    }
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    // Copy and Select All leave the text as it is, so QLineEdit handles them; paste and cut are
    // routed through the entry.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        TCustomEEdit::keyPressEvent(event);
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
    // On a read-only field only keys that would change the text are swallowed; movement keys still
    // work.
    const bool editing = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace ||
                         (!event->text().isEmpty() && event->text()[0].isPrint());
    if (isReadOnly() && editing)
        return;
    pullSelection();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Ctrl+Left and Ctrl+Right are swallowed without moving the cursor.
        if (!ctrl) {
            event->key() == Qt::Key_Left ? m_entry.keyLeft(shift) : m_entry.keyRight(shift);
            showEntry();
        }
        return;
    case Qt::Key_Home:
        m_entry.keyHome(shift);
        showEntry();
        return;
    case Qt::Key_End:
        m_entry.keyEnd(shift);
        showEntry();
        return;
    case Qt::Key_Delete:
        // Shift+Delete and Ctrl+Delete are swallowed and do nothing.
        if (!shift && !ctrl) {
            m_entry.clearChars(true);
            showEntry();
        }
        return;
    case Qt::Key_Backspace:
        m_entry.clearChars(false);
        showEntry();
        return;
    case Qt::Key_Up:
        // Ctrl+Up and Ctrl+Down step the value; plain Up and Down do nothing here.
        if (ctrl)
            StepUp();
        return;
    case Qt::Key_Down:
        if (ctrl)
            StepDown();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || ctrl) {
        // Control characters and shortcuts would reach the text past the mask (undo, word delete).
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape ||
            typed.isEmpty())
            TCustomEEdit::keyPressEvent(event);
        return;
    }
    typeChar(typed[0]);
}

void MaskedEntryEdit::typeChar(QChar key)
{
    // Codes below 32, such as Tab or Enter, never reach the entry; characters the subclass rejects
    // produce a beep instead.
    if (key.unicode() < 32)
        return;
    if (!IsValidChar(key)) {
        QApplication::beep();
        return;
    }
    m_entry.overwriteChar(key);
    showEntry();
}

void MaskedEntryEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A composed text is typed like keys; the composition itself never shows in the mask.
    if (!isReadOnly() && !event->commitString().isEmpty()) {
        pullSelection();
        // Each committed character passes the same check as a typed key; the selection is pulled
        // only once, because typeChar keeps the entry and the widget in step.
        for (QChar key : event->commitString())
            typeChar(key);
    }
    event->accept();
}

void MaskedEntryEdit::cut()
{
    pullSelection();
    // With nothing selected, nothing is copied; a read-only field copies but keeps its text.
    if (m_entry.selLength() == 0)
        return;
    QApplication::clipboard()->setText(m_entry.selectedText());
    if (isReadOnly())
        return;
    // Cutting blanks the selected digit places instead of removing them, so the separators and the
    // text length stay as they are.
    m_entry.clearChars(true);
    showEntry();
}

void MaskedEntryEdit::paste(const QString& clip)
{
    if (isReadOnly())
        return;
    pullSelection();
    const bool pasted = m_entry.paste(clip);
    showEntry();
    // Values are read back, and ValueChanged is called, only when the entry accepted the paste.
    if (pasted) {
        TextToValues();
        ValueChanged();
    }
}

void MaskedEntryEdit::focusInEvent(QFocusEvent* event)
{
    TCustomEEdit::focusInEvent(event);
    // Focus by mouse selects only the first character; focus from the keyboard or from code
    // selects the whole text.
    m_entry.focusIn(event->reason() != Qt::MouseFocusReason);
    showEntry();
}

void MaskedEntryEdit::focusOutEvent(QFocusEvent* event)
{
    // The values are in place before OnExit runs.
    if (event->reason() != Qt::PopupFocusReason)
        TextToValues();
    TCustomEEdit::focusOutEvent(event);
}

void MaskedEntryEdit::mousePressEvent(QMouseEvent* event)
{
    // The press x is kept so the release can tell whether the drag went rightwards, which decides
    // the end of the selection the cursor goes to.
    m_pressX = event->position().toPoint().x();
    TCustomEEdit::mousePressEvent(event);
}

void MaskedEntryEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // When middleButtonPaste gives a value, the release is handled as a selection paste and
    // handling ends here, even if that value is empty.
    if (const std::optional<QString> selection = middleButtonPaste(event)) {
        if (!selection->isEmpty())
            paste(*selection);
        return;
    }
    TCustomEEdit::mouseReleaseEvent(event);
    // Only a left release changes the entry's cursor.
    if (event->button() != Qt::LeftButton)
        return;
    pullSelection();
    // The entry puts the cursor at the right end of the selection after a rightward drag and at
    // the left end otherwise; a plain click becomes a one-place overtype selection.
    m_entry.mouseRelease(event->position().toPoint().x() > m_pressX);
    showEntry();
}

void MaskedEntryEdit::setButtons(TDateButton* pair, QWidget* extra)
{
    m_pair = pair;
    m_extra = extra;
    layoutButtons();
}

void MaskedEntryEdit::resizeEvent(QResizeEvent* event)
{
    TCustomEEdit::resizeEvent(event);
    layoutButtons();
}

void MaskedEntryEdit::layoutButtons()
{
    if (!m_pair)
        return;
    // The buttons sit inside the frame at the right; the text never runs under them.
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    // The buttons span the inner height: with a frame of 2 and a height of 24 they are 20 high.
    const int inner = std::max(0, height() - 2 * frame);
    int right = width() - frame;
    if (m_extra) {
        right -= m_extra->width();
        m_extra->setGeometry(right, frame, m_extra->width(), inner);
    }
    right -= m_pair->width();
    m_pair->setGeometry(right, frame, m_pair->width(), inner);
    // The right margin covers everything from right to the outer edge plus 2 pixels. For example,
    // width 100, frame 2, a pair 16 wide and no extra widget give right 82 and a margin of 18.
    setTextMargins(0, 0, width() - frame - right + 2, 0);
}

}  // namespace controls
