// The month calendar without its window: six Monday-first weeks of the cursor's month, where each
// cell lies, which cell a point hits, the keys, and single or range selection.
#pragma once

#include "core/datetime.h"

#include <QFlags>
#include <QPoint>
#include <QSize>
#include <optional>

namespace controls {

enum TGridOption : unsigned { goViewToDay = 1, goViewWeekNumber = 2, goSingleDate = 4 };
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

class CalendarModel {
public:
    static constexpr int TopMargin = 50;

    // All dates start at today, which the caller gives (the grid takes the current date).
    explicit CalendarModel(int todayDayNumber);

    core::TDate& CursorDate() { return m_cursor; }
    core::TDate& FirstDate() { return m_first; }
    core::TDate& LastDate() { return m_last; }
    const core::TDate& Today() const { return m_today; }
    const core::TDate& CursorDate() const { return m_cursor; }
    const core::TDate& FirstDate() const { return m_first; }
    const core::TDate& LastDate() const { return m_last; }

    TGridOptions Options() const { return m_options; }
    void SetOptions(TGridOptions options) { m_options = options; }
    bool singleDate() const { return m_options & goSingleDate; }
    int HSpacing() const { return m_hSpacing; }
    void SetHSpacing(int spacing) { m_hSpacing = std::max(1, spacing); }
    int VSpacing() const { return m_vSpacing; }
    void SetVSpacing(int spacing) { m_vSpacing = std::max(1, spacing); }
    int LeftMargin() const { return (m_options & goViewWeekNumber) ? 30 : 7; }
    QSize size() const { return {7 * m_hSpacing + LeftMargin(), 6 * m_vSpacing + TopMargin}; }
    void SetLangType(core::TLangType lang);

    // Day number of the first cell: the Monday on or before the 1st of the month shown.
    int firstCellDayNumber() const;
    int cellDayNumber(int column, int row) const { return firstCellDayNumber() + row * 7 + column; }
    // The cell of a day number in the month shown, when it lies among the 42 cells.
    std::optional<core::TGridCell> cellOfDay(int dayNumber) const;
    // Left edge and text top of a cell.
    QPoint cellOrigin(int column, int row) const { return {column * m_hSpacing + LeftMargin(), row * m_vSpacing + TopMargin}; }
    bool inShownMonth(int dayNumber) const;
    // Whether a day is drawn as part of a highlighted range.
    bool inRange(int dayNumber) const;
    // The cell under a point; row -1 is the strip above the first week and stands for the week before.
    std::optional<core::TGridCell> hitTest(QPoint point) const;

    // A key of the grid; true when it confirms the selection (Enter).
    bool keyDown(int key, bool shift, bool ctrl);
    // A press or a drag onto a cell; true when the cursor moved into another month or year.
    bool selectCell(core::TGridCell cell, bool press);
    core::TGridCell lastCell() const { return m_lastCell; }
    // The cursor moves by the months of a navigation step and becomes the selection.
    void navigate(int months);
    void chooseMonth(int month);
    void chooseYear(int year);
    // Entering or leaving the grid puts the cursor on the first date.
    void cursorToFirst() { m_cursor.Assign(m_first); }

private:
    void RangeChanged();
    void selectCursor();
    void extendToCursor();

    core::TDate m_cursor;
    core::TDate m_first;
    core::TDate m_last;
    core::TDate m_today;
    TGridOptions m_options = TGridOptions(goViewToDay) | goSingleDate;
    int m_hSpacing = 25;
    int m_vSpacing = 17;
    bool m_bound = true;
    core::TGridCell m_lastCell{9, 9};
};

}  // namespace controls
