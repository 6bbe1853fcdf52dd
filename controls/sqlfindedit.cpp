/*
 * Turns keystrokes into suggestion lookups: each printable key rebuilds the typed text in m_typed,
 * and search runs the statement through the data set, shows the first suggestion as a selected
 * completion and hands all entries to the owned TSuggestionForm. While m_shown is set, Enter,
 * Escape, arrows and page keys act on the list through navigate and pick; otherwise Enter and
 * arrows may become focus moves through m_keys. A click in the list and Enter both end in pick,
 * which sets SelectedId, emits OnSelect and hides the list. Losing focus hides the list only after
 * the short timer.
 */
#include "controls/sqlfindedit.h"

#include "controls/suggestionform.h"
#include "controls/suggestionquery.h"
#include "platform/db/tquery.h"

#include <QKeyEvent>

namespace controls {

TSQLFindEdit::TSQLFindEdit(QWidget* parent) : QLineEdit(parent), m_focusColor(baseColor(this))
{
    // The list is parented to the edit; a click on an entry arrives as picked and counts as a
    // mouse pick, which selects the whole picked text.
    m_list = new TSuggestionForm(this);
    connect(m_list, &TSuggestionForm::picked, this, [this](int index) { pick(index, true); });
    // The list stays a moment after the focus left, so that a click in it still arrives.
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(50);
    connect(&m_hideTimer, &QTimer::timeout, this, &TSQLFindEdit::hideList);
}

TSQLFindEdit::~TSQLFindEdit() = default;

QFont TSQLFindEdit::AdditionalFont() const
{
    return m_list->additionalFont();
}

void TSQLFindEdit::SetAdditionalFont(const QFont& font)
{
    m_list->setAdditionalFont(font);
}

bool TSQLFindEdit::event(QEvent* event)
{
    // While the list is shown, Enter, Up and Down pick and navigate instead of moving on.
    if (event->type() == QEvent::KeyPress && !m_shown) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With the list hidden, m_keys may turn the key into a move to the next or previous
        // control; true means it was consumed and QLineEdit never sees it.
        if (m_keys.keyPress(this, key, [this](bool next) { focusNextPrevChild(next); }))
            return true;
    }
    return QLineEdit::event(event);
}

void TSQLFindEdit::keyPressEvent(QKeyEvent* event)
{
    // Clipboard shortcuts go straight to QLineEdit before the switch, so Ctrl+V is never taken for
    // a typed character.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Keypad keys carry KeypadModifier; stripping it lets keypad arrows behave like the main ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        deleteChars(false);
        return;
    case Qt::Key_Delete:
        deleteChars(true);
        // Forward delete also closes the list; Backspace leaves it as it is.
        hideList();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_shown && m_list->selectedIndex() >= 0)
            pick(m_list->selectedIndex(), false);
        // Enter is accepted even when nothing is picked, so it does not propagate to the parent
        // widget.
        event->accept();
        return;
    case Qt::Key_Escape:
        if (m_shown) {
            hideList();
            return;
        }
        // With the list hidden, Escape is ignored so the parent widget receives it.
        event->ignore();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Alt with an arrow keeps the line edit's own behaviour even while the list is shown.
        if (m_shown && !(mods & Qt::AltModifier)) {
            navigate(event->key());
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Only single printable characters without Ctrl are typed here; everything else, such as Home
    // or Ctrl+A, is QLineEdit's.
    if (text.size() != 1 || !text[0].isPrint() || (mods & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly())
        typeChar(text[0]);
}

void TSQLFindEdit::typeChar(QChar ch)
{
    // The text shown is the base, whoever set it; a selection (a completion among them) is replaced.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : start;
    const QString shown = text();
    // Example: text "abc" with the caret at 1 and "x" typed gives m_typed "axbc" and search(2);
    // with "bc" selected it gives "ax" instead.
    m_typed = shown.left(start) + ch + shown.mid(end);
    search(start + 1);
    // A new search always starts at the top of the list.
    m_list->setSelectedIndex(0);
    m_list->setFirstVisible(0);
}

void TSQLFindEdit::search(int caret)
{
    auto* query = qobject_cast<platform::TQuery*>(m_dataSet.data());
    if (!query) {
        // Without a query component nothing is looked up; the typed text reaches the edit only
        // when ShowFirstSelection is on.
        if (m_showFirstSelection) {
            setText(m_typed);
            setCursorPosition(caret);
        }
        return;
    }
    std::optional<Suggestions> found;
    try {
        runSuggestionQuery(*query, m_query, m_typed);
        found = collectSuggestions(*query, m_fieldName, m_fieldValue, m_fieldAdditional);
    } catch (const std::exception&) {
        // A failing statement costs the suggestions, never the typing.
        setText(m_typed);
        // No OnFind is emitted here and the list keeps what it showed before.
        setCursorPosition(caret);
        return;
    }
    if (!found) {
        // No match: the selection is cleared so Enter picks nothing, and OnFind(false) reports it.
        m_list->setSelectedIndex(-1);
        setText(m_typed);
        setCursorPosition(caret);
        hideList();
        emit OnFind(false);
        return;
    }
    const QString first = found->entries.front().entry;
    // In value mode entries read "key=text", so "17=Smith" completes to "Smith".
    const QString completion = found->valueMode ? first.section(u'=', 1) : first;
    const QString shown = m_showFirstSelection ? completion : m_typed;
    setText(shown);
    // A negative length selects backwards from the end to the typed length: typed "ab" and shown
    // "abcd" give setSelection(4, -2), selecting "cd", which the next typed character replaces.
    // With ShowFirstSelection off the length is 0.
    setSelection(int(shown.size()), std::min<int>(int(m_typed.size()), int(shown.size())) - int(shown.size()));
    m_list->setSuggestions(std::move(*found));
    m_list->setSelectedIndex(0);
    // Without ShowSuggestion the text is still completed but m_shown stays false, so arrows keep
    // moving the caret.
    if (m_showSuggestion) {
        m_list->place();
        m_shown = true;
    }
    emit OnFind(true);
}

void TSQLFindEdit::deleteChars(bool forward)
{
    if (hasSelectedText()) {
        // A selection, usually the completed tail, is removed by either key.
        del();
    } else if (forward) {
        del();
    } else {
        backspace();
    }
    // The edited text becomes the new base but no search runs, so the list keeps its old entries
    // until the next typed character.
    m_typed = text();
}

void TSQLFindEdit::navigate(int key)
{
    // Example with count 10, visibleRows 5 and entry 3 selected: PageDown selects 8 and scrolls
    // first to 3; PageUp from there selects 3 and makes it the first row.
    const int count = m_list->count();
    const int rows = m_list->visibleRows();
    int selected = m_list->selectedIndex();
    int first = m_list->firstVisible();
    switch (key) {
    case Qt::Key_Down:
        if (selected + 1 < count)
            ++selected;
        if (selected > first + rows)
            ++first;
        break;
    case Qt::Key_Up:
        if (selected > 0)
            --selected;
        if (selected < first)
            --first;
        break;
    case Qt::Key_PageDown:
        selected = std::min(count - 1, selected + rows);
        first = std::max(0, selected - rows);
        break;
    case Qt::Key_PageUp:
        selected = std::max(0, selected - rows);
        first = selected;
        break;
    default:
        // Left and Right accept the completion; Right puts the caret after it, ready to type on.
        hideList();
        // m_typed takes the whole shown text, so the completion counts as typed from now on.
        m_typed = text();
        if (key == Qt::Key_Right)
            end(false);
        else
            cursorBackward(false);
        return;
    }
    m_list->setSelectedIndex(selected);
    m_list->setFirstVisible(first);
}

void TSQLFindEdit::pick(int index, bool byMouse)
{
    // Out-of-range indexes, such as -1 for no selection, are ignored.
    if (index < 0 || index >= m_list->count())
        return;
    const Suggestions& s = m_list->suggestions();
    setText(m_list->entryText(index));
    // SelectedId keeps the picked row's ID column, or -1 when the result had none.
    m_selectedId = s.entries[size_t(index)].id;
    // OnSelect fires while the list is still shown and before m_typed is updated.
    emit OnSelect(s.valueMode ? m_list->entryValue(index) : text());
    hideList();
    m_typed = text();
    // A mouse pick selects the whole text; an Enter pick puts the caret at its end.
    if (byMouse)
        selectAll();
    else
        end(false);
}

void TSQLFindEdit::hideList()
{
    // Stopping the timer keeps a pending delayed hide from firing later.
    m_hideTimer.stop();
    m_list->hide();
    m_shown = false;
}

void TSQLFindEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Focus returning before the delay ends cancels the pending hide.
    m_hideTimer.stop();
    // m_focusColor switches colour only when m_field.enter returns true for this event.
    if (m_field.enter(event))
        m_focusColor.enter(this);
}

void TSQLFindEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Only a shown list needs the delayed hide; the colour is reset only when m_field.leave
    // returns true.
    if (m_shown)
        m_hideTimer.start();
    if (m_field.leave(event))
        m_focusColor.exit(this);
}

}  // namespace controls
