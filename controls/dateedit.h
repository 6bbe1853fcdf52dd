// The field for one date or a range of two: digits typed over "dd.mm.yyyy", stepped with the
// up/down pair or Ctrl+Up/Down, or picked in the drop-down calendar.
#pragma once

#include "controls/maskededit.h"
#include "core/datetime.h"

// The child parts below stay null until something assigns them, and the getters at 41 to 44 hand
// them back as they are, null included.
class QFrame;

namespace controls {

class TDateButton;
class TDateGrid;
class TDateSpeedButton;

enum TDateType { dtDateSingle, dtDateRange };
enum TDateIncrement { diDay, diMonth, diYear };

class TCustomDateEdit : public MaskedEntryEdit {
    Q_OBJECT
public:
    explicit TCustomDateEdit(QWidget* parent = nullptr);

    // Both date getters return writable references, so a change made through them runs no setter
    // and nothing is told of it.
    core::TDate& FirstDate() { return m_firstDate; }
    core::TDate& LastDate() { return m_lastDate; }
    // Copies the date, then tells ValueChanged.
    void SetFirstDate(const core::TDate& date);
    void SetLastDate(const core::TDate& date);
    TDateType DateType() const { return m_dateType; }
    void SetDateType(TDateType type);
    TDateIncrement DateIncrement() const { return m_dateIncrement; }
    // Only stores the unit; nothing is recomputed or redrawn here.
    void SetDateIncrement(TDateIncrement increment) { m_dateIncrement = increment; }
    core::TLangType LangType() const { return m_langType; }
    void SetLangType(core::TLangType lang);
    // Off: nothing can be typed; Delete and Backspace still clear.
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool on) { m_editorEnabled = on; }
    bool PopupShown() const { return m_popupShown; }

    TDateButton* Buttons() const { return m_buttons; }
    TDateSpeedButton* CalendarButton() const { return m_calendarButton; }
    TDateGrid* Calendar() const { return m_calendar; }
    QFrame* PopupForm() const { return m_popup; }

    // Both steppers take a count of units, one by default, and override the base class's stepping.
    void StepUp(int units = 1) override;
    void StepDown(int units = 1) override;

protected:
    bool IsValidChar(QChar key) const override;
    void TextToValues() override;
    void PartComplete(int value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DatesChanged();
    void step(int units);
    void CalendarButtonClick();
    void PopupDeactivate();
    void CalendarClick();

    core::TDate m_firstDate;
    core::TDate m_lastDate;
    // A new field is a single date, stepped by days, in English, with typing allowed.
    TDateType m_dateType = dtDateSingle;
    TDateIncrement m_dateIncrement = diDay;
    core::TLangType m_langType = core::ltEnglish;
    bool m_editorEnabled = true;
    bool m_bound = true;
    bool m_popupShown = false;
    bool m_closing = false;
    TDateButton* m_buttons = nullptr;
    TDateSpeedButton* m_calendarButton = nullptr;
    QFrame* m_popup = nullptr;
    TDateGrid* m_calendar = nullptr;
};

// Adds no behaviour of its own: it takes over every constructor of TCustomDateEdit.
class TDateEdit : public TCustomDateEdit {
    Q_OBJECT
public:
    using TCustomDateEdit::TCustomDateEdit;
};

}  // namespace controls
