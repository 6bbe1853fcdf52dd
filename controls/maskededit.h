// What the date and time edits share on the window side: every key, click, paste and cut goes
// through the overtype entry, never straight into the line edit, and the up/down pair sits at the
// right end inside the frame. ReadOnly holds for typing, clearing, cutting, pasting and stepping.
#pragma once

#include "controls/eedit.h"
#include "controls/maskedentry.h"

namespace controls {

class TDateButton;

class MaskedEntryEdit : public TCustomEEdit {
    Q_OBJECT
public:
    explicit MaskedEntryEdit(QWidget* parent = nullptr);

    int CursorPos() const { return m_entry.CursorPos(); }
    const QString& DigitMask() const { return m_entry.mask(); }
    QString Text() const { return m_entry.text(); }

    // One step of the value in its unit, times units; nothing while ReadOnly.
    virtual void StepUp(int units = 1) = 0;
    virtual void StepDown(int units = 1) = 0;

protected:
    // Called after a value was taken from the text, after every step, after a paste and after a
    // value property was assigned.
    virtual void ValueChanged() {}
    virtual bool IsValidChar(QChar key) const = 0;
    // The text read back into the values on leaving the field and after a paste.
    virtual void TextToValues() = 0;
    // A value of the text is complete (0 first, 1 second).
    virtual void PartComplete(int value) = 0;

    void setEntryLayout(EntryLayout layout);
    // The text the values give; the window follows.
    void setEntryText(const QString& text);
    // After a step: everything selected, the cursor past the end.
    void selectAllAfterStep();
    void setButtons(TDateButton* pair, QWidget* extra = nullptr);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pullSelection();
    void showEntry();
    void typeChar(QChar key);
    void cut();
    void paste(const QString& clip);
    void layoutButtons();

    MaskedEntry m_entry;
    TDateButton* m_pair = nullptr;
    QWidget* m_extra = nullptr;
    int m_pressX = 0;
};

}  // namespace controls
