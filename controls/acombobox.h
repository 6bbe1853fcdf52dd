// The combo box of the system: Enter moves to the next field (Up and Down keep choosing items),
// AutoSkip, a drop-down width that can follow the box's width, and an optional history of entered
// texts in the user's registry (SaveItems).
#pragma once

#include "controls/controltypes.h"
#include "controls/enterastab.h"
#include "controls/focuscolor.h"

#include <QComboBox>

namespace controls {

enum TComboBoxStyle { csDropDown, csDropDownList };

class TCustomAComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TCustomAComboBox(QWidget* parent = nullptr);

    TComboBoxStyle Style() const { return isEditable() ? csDropDown : csDropDownList; }
    void SetStyle(TComboBoxStyle style);
    QString Text() const { return currentText(); }
    // In a drop-down list, selects the item of that text (none when there is no such item).
    void SetText(const QString& text);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    QStringList Items() const;
    // Adds at the sorted place while Sorted is on.
    void AddItem(const QString& text);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    // 0 is no limit.
    int MaxLength() const;
    void SetMaxLength(int maxLength);

    bool AutoDropWidth() const { return m_autoDropWidth; }
    void SetAutoDropWidth(bool autoDropWidth);
    int DroppedWidth() const { return m_droppedWidth; }
    void SetDroppedWidth(int width);
    bool AutoSkip() const { return m_autoSkip; }
    void SetAutoSkip(bool autoSkip) { m_autoSkip = autoSkip; }
    bool SaveItems() const { return m_saveItems; }
    void SetSaveItems(bool saveItems);

    // Raised for Enter alone, with no modifiers; the move follows whatever the handler does.
    void SetOnSysKeyDown(TKeyEvent handler) { m_keys.OnSysKeyDown = std::move(handler); }

    QString HistoryKey() const;
    void ReadHistory();
    void WriteHistory();

signals:
    void OnEnter();
    void OnExit();

protected:
    bool event(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int selStart() const;
    int sortedPosition(const QString& text) const;

    EnterAsTab m_keys{ConvertedKeys::EnterOnly, EnterAsTab::SysKeyEvents::EnterOnly};
    FieldFocus m_field;
    int m_droppedWidth = 0;
    bool m_autoDropWidth = true;
    bool m_autoSkip = false;
    bool m_saveItems = false;
    bool m_sorted = false;
};

class TAComboBox : public TCustomAComboBox {
    Q_OBJECT
public:
    using TCustomAComboBox::TCustomAComboBox;
};

}  // namespace controls
