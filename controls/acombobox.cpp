/*
 * A QComboBox with Delphi-style properties: sorted insertion, a maximum length where 0 means none,
 * a stored drop-down width, and a text history. Key presses pass first through an EnterAsTab
 * helper, and focus changes pass through a FieldFocus helper. When SaveItems is on, a real entry
 * into the field reloads the history and a real exit writes it back. Sorting is kept by inserting
 * each item at the place that compareTexts finds, not by the model's own sort. The drop-down width
 * reaches the list only as the view's minimum width.
 */
#include "controls/acombobox.h"

#include "controls/collation.h"
#include "controls/combohistory.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

namespace controls {

namespace {

// QLineEdit's default maximum length. MaxLength reports it as 0, and SetMaxLength sets it for any
// value of 0 or less.
constexpr int kUnlimited = 32767;

QString unqualifiedClassName(const QObject* object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    // "controls::TAComboBox" becomes "TAComboBox". When the name has no colon, lastIndexOf gives
    // -1 and mid(0) keeps the whole name.
    return name.mid(name.lastIndexOf(u':') + 1);
}

}  // namespace

TCustomAComboBox::TCustomAComboBox(QWidget* parent) : QComboBox(parent)
{
    SetStyle(csDropDown);
    m_droppedWidth = width();
}

void TCustomAComboBox::SetStyle(TComboBoxStyle style)
{
    setEditable(style == csDropDown);
    if (isEditable()) {
        // The history is ours: Enter must not add the text to the list.
        setInsertPolicy(QComboBox::NoInsert);
        // Leaving the box would otherwise replace the text by an item that differs only in letter case.
        if (completer())
            completer()->setCaseSensitivity(Qt::CaseSensitive);
        // Shows the text from its first character.
        lineEdit()->setCursorPosition(0);
    }
}

void TCustomAComboBox::SetText(const QString& text)
{
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QStringList TCustomAComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

// Returns the index of the first item that sorts after the text without regard to case, so equal
// items keep their arrival order. With ["a", "c"], "B" goes to index 1, and "A" also goes to index
// 1, after "a".
int TCustomAComboBox::sortedPosition(const QString& text) const
{
    int i = 0;
    while (i < count() && compareTexts(itemText(i), text, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

void TCustomAComboBox::AddItem(const QString& text)
{
    if (m_sorted)
        insertItem(sortedPosition(text), text);
    else
        addItem(text);
}

void TCustomAComboBox::SetSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    // Switching sorting off keeps the present order. Switching it on re-adds every item through
    // AddItem, then sets the text read before clear() again.
    if (!sorted)
        return;
    const QString text = currentText();
    const QStringList items = Items();
    clear();
    for (const QString& item : items)
        AddItem(item);
    SetText(text);
}

int TCustomAComboBox::MaxLength() const
{
    // A drop-down list has no line edit limit, so it also reports 0.
    if (!isEditable() || lineEdit()->maxLength() == kUnlimited)
        return 0;
    return lineEdit()->maxLength();
}

void TCustomAComboBox::SetMaxLength(int maxLength)
{
    if (isEditable())
        lineEdit()->setMaxLength(maxLength <= 0 ? kUnlimited : maxLength);
}

void TCustomAComboBox::SetAutoDropWidth(bool autoDropWidth)
{
    if (autoDropWidth == m_autoDropWidth)
        return;
    m_autoDropWidth = autoDropWidth;
    if (autoDropWidth) {
        m_droppedWidth = width();
        view()->setMinimumWidth(m_droppedWidth);
    }
}

void TCustomAComboBox::SetDroppedWidth(int width)
{
    if (width == m_droppedWidth)
        return;
    m_droppedWidth = width;
    // A width other than the box's own width switches off automatic following.
    if (width != this->width())
        m_autoDropWidth = false;
    view()->setMinimumWidth(width);
}

void TCustomAComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // Only the stored width follows: the list is never narrower than the box anyway.
    if (m_autoDropWidth)
        m_droppedWidth = width();
}

void TCustomAComboBox::SetSaveItems(bool saveItems)
{
    if (saveItems == m_saveItems)
        return;
    m_saveItems = saveItems;
    // Turning SaveItems on loads the stored history at once, replacing the present items.
    if (saveItems)
        ReadHistory();
}

QString TCustomAComboBox::HistoryKey() const
{
    return ComboBoxHistoryKey(unqualifiedClassName(this), objectName());
}

void TCustomAComboBox::ReadHistory()
{
    const ComboHistory history = readComboHistory(HistoryKey());
    // The stored history replaces the items entirely, then its text is set.
    clear();
    for (const QString& item : history.items)
        AddItem(item);
    SetText(history.text);
}

void TCustomAComboBox::WriteHistory()
{
    const QString text = currentText();
    QStringList items = Items();
    bool added = false;
    try {
        // When the store reports that the text was added, the text is added to the list and
        // reselected as well.
        added = writeComboHistory(HistoryKey(), text, items);
    } catch (const std::runtime_error& e) {
        // The history is a convenience: a store that cannot be written must not end the program.
        qWarning("%s", e.what());
        return;
    }
    if (added) {
        AddItem(text);
        SetText(text);
    }
}

int TCustomAComboBox::selStart() const
{
    const QLineEdit* edit = lineEdit();
    if (!edit)
        return 0;
    // This position is passed to autoSkipDue with MaxLength, so the skip can take the caret or
    // selection start into account.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

bool TCustomAComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // EnterAsTab may consume Enter and move the focus through focusNextPrevChild. A consumed
        // key never reaches QComboBox.
        if (m_keys.keyPress(this, key, [this](bool next) { focusNextPrevChild(next); }))
            return true;
        // Keys with Alt get no default handling here: Alt+Down does not open the list.
        if (key->modifiers() & Qt::AltModifier) {
            event->accept();
            return true;
        }
    }
    return QComboBox::event(event);
}

void TCustomAComboBox::keyReleaseEvent(QKeyEvent* event)
{
    QComboBox::keyReleaseEvent(event);
    // The check runs on key release, after the typed character is already in the edit, and only
    // while the box still has the focus.
    if (hasFocus() && autoSkipDue(event->key(), event->modifiers(), event->isAutoRepeat(), m_autoSkip, MaxLength(),
                                  selStart()))
        focusNextPrevChild(true);
}

void TCustomAComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    // Only when FieldFocus reports a real entry are OnEnter raised and the history reloaded. The
    // same holds for exit and writing in focusOutEvent.
    if (!m_field.enter(event))
        return;
    emit OnEnter();
    if (m_saveItems)
        ReadHistory();
}

void TCustomAComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (!m_field.leave(event))
        return;
    emit OnExit();
    if (m_saveItems)
        WriteHistory();
}

}  // namespace controls
