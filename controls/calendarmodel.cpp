/*
 * Keeps four dates: the cursor, the first and last dates of the selection, and today. The 42-cell
 * grid is derived from the cursor's month. Keys, cell hits and month or year choices move the
 * cursor, and then either collapse the selection onto it or extend the range to it. The first and
 * last dates call RangeChanged on each change, which keeps them ordered, or equal in single-date
 * mode, and brings the cursor along when the first date leaves the shown month. m_bound turns that
 * callback off while the model assigns the dates itself.
 */
#include "controls/calendarmodel.h"

namespace controls {

CalendarModel::CalendarModel(int todayDayNumber)
{
    for (core::TDate* d : {&m_cursor, &m_first, &m_last, &m_today})
        d->SetDayNumber(todayDayNumber);
    // The hooks are set only after all dates hold today, so the initial assignments do not run
    // RangeChanged.
    m_first.OnChange = [this](core::TDate&) { RangeChanged(); };
    m_last.OnChange = [this](core::TDate&) { RangeChanged(); };
}

void CalendarModel::SetLangType(core::TLangType lang)
{
    for (core::TDate* d : {&m_cursor, &m_first, &m_last, &m_today})
        d->SetLangType(lang);
}

int CalendarModel::firstCellDayNumber() const
{
    // The day number of the 1st of the cursor's month. Example: the cursor on day 10 with day
    // number 100 gives 91.
    const int first = m_cursor.GetDayNumber() - m_cursor.Day() + 1;
    // The 1st minus its weekday - 1; day 1 (1 January 1900) is a Monday.
    const int weekday = ((first % 7) + 7) % 7;
    // Example: a 1st with number 10 has weekday 3, a Wednesday, so the first cell is day 8, a
    // Monday.
    return first - ((weekday == 0 ? 7 : weekday) - 1);
}

std::optional<core::TGridCell> CalendarModel::cellOfDay(int dayNumber) const
{
    const int index = dayNumber - firstCellDayNumber();
    // Six weeks of seven days. Example: index 15 is column 1, row 2.
    if (index < 0 || index >= 42)
        return std::nullopt;
    return core::TGridCell{index % 7, index / 7};
}

bool CalendarModel::inShownMonth(int dayNumber) const
{
    const int first = m_cursor.GetDayNumber() - m_cursor.Day() + 1;
    // A half-open range: from the 1st up to, but not including, the 1st of the next month.
    return dayNumber >= first && dayNumber < first + m_cursor.DaysInMonth();
}

bool CalendarModel::inRange(int dayNumber) const
{
    const int first = m_first.GetDayNumber();
    const int last = m_last.GetDayNumber();
    // A range is highlighted only in range mode and only when it spans more than one day.
    return !singleDate() && last > first && dayNumber >= first && dayNumber <= last;
}

std::optional<core::TGridCell> CalendarModel::hitTest(QPoint p) const
{
    const int left = LeftMargin();
    // Points on the left margin line, in the last 3 pixels of the right edge, more than 4 pixels
    // above TopMargin or below the sixth week hit nothing.
    if (p.x() <= left || p.x() >= left + 7 * m_hSpacing - 3 || p.y() <= TopMargin - 5 ||
        p.y() >= TopMargin + 6 * m_vSpacing)
        return std::nullopt;
    // The +3 moves each column boundary 3 pixels left of the cell origin. With hSpacing 25 and
    // left 7, x = 28 gives column 0 and x = 29 gives column 1.
    const int column = (p.x() - left + 3) / m_hSpacing;
    // The bottom pixel line would count as a seventh week that is not shown.
    const int row = p.y() < TopMargin ? -1 : std::min(5, (p.y() - TopMargin + 1) / m_vSpacing);
    return core::TGridCell{column, row};
}

void CalendarModel::selectCursor()
{
    // Without this, RangeChanged would run between the two assignments and see a new first date
    // with the old last date, and could swap or move them.
    m_bound = false;
    m_first.Assign(m_cursor);
    m_last.Assign(m_cursor);
    m_bound = true;
}

void CalendarModel::extendToCursor()
{
    m_bound = false;
    if (m_cursor.GetDayNumber() < m_first.GetDayNumber())
        m_first.Assign(m_cursor);
    else
        m_last.Assign(m_cursor);
    m_bound = true;
}

bool CalendarModel::keyDown(int key, bool shift, bool ctrl)
{
    // In single-date mode a key with Shift or Ctrl is ignored entirely and does not move the
    // cursor.
    if (singleDate() && (shift || ctrl))
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms without moving the cursor or changing the selection.
        return true;
    case Qt::Key_Left:
        m_cursor.PrevDay();
        break;
    case Qt::Key_Right:
        m_cursor.NextDay();
        break;
    case Qt::Key_Up:
        m_cursor.SubDays(7);
        break;
    case Qt::Key_Down:
        m_cursor.AddDays(7);
        break;
    case Qt::Key_PageUp:
        m_cursor.DecMonths(1);
        break;
    case Qt::Key_PageDown:
        m_cursor.IncMonths(1);
        break;
    case Qt::Key_Home:
        m_cursor.SetDay(1);
        break;
    case Qt::Key_End:
        m_cursor.SetDay(m_cursor.DaysInMonth());
        break;
    case Qt::Key_Space:
        // Shift+Space does not collapse the selection; it falls through to the extension below.
        if (!shift)
            selectCursor();
        break;
    default:
        break;
    }
    // With Shift, any key except Shift itself extends the range to the moved cursor. Without
    // Shift, arrows and paging move only the cursor and leave the selection as it is.
    if (shift && key != Qt::Key_Shift)
        extendToCursor();
    return false;
}

bool CalendarModel::selectCell(core::TGridCell cell, bool press)
{
    // A drag that reports the same cell again does nothing. m_lastCell starts at (9, 9), outside
    // the grid, so the first call always proceeds.
    if (!press && cell == m_lastCell)
        return false;
    const int month = m_cursor.Month();
    const int year = m_cursor.Year();
    m_cursor.SetGridCell(cell.column, cell.row);
    m_lastCell = m_cursor.GetGridCell();
    if (press || singleDate())
        selectCursor();
    else
        extendToCursor();
    // The month and year are compared with those from before the move. A cell outside the shown
    // month, such as one in the leading or trailing days, reports a change.
    return m_cursor.Month() != month || m_cursor.Year() != year;
}

void CalendarModel::navigate(int months)
{
    // Negative steps go back that many months.
    months < 0 ? m_cursor.DecMonths(-months) : m_cursor.IncMonths(months);
    selectCursor();
}

void CalendarModel::chooseMonth(int month)
{
    // Choosing the month already shown leaves the selection untouched.
    if (month == m_cursor.Month())
        return;
    m_cursor.SetMonth(month);
    selectCursor();
}

void CalendarModel::chooseYear(int year)
{
    m_cursor.SetYear(year);
    selectCursor();
}

void CalendarModel::RangeChanged()
{
    if (!m_bound)
        return;
    // Cleared during its own assignments, because those call back into it.
    m_bound = false;
    if (singleDate()) {
        if (m_last.GetDayNumber() != m_first.GetDayNumber())
            m_last.Assign(m_first);
    } else if (m_last.GetDayNumber() < m_first.GetDayNumber()) {
        // A reversed pair is swapped by day numbers: first 120 and last 100 become 100..120.
        const int first = m_first.GetDayNumber();
        m_first.SetDayNumber(m_last.GetDayNumber());
        m_last.SetDayNumber(first);
    }
    // The cursor follows the first date into its month whenever the range moves out of view.
    if (!inShownMonth(m_first.GetDayNumber()))
        m_cursor.Assign(m_first);
    m_bound = true;
}

}  // namespace controls
