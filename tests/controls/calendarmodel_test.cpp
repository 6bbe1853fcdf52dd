/*
 * Tests for CalendarModel, the logic behind the date grid: which day each cell shows, hit-testing
 * of points, key and drag selection, and month and year changes. Each model is built from today's
 * day number, which `day` gets from core::TDate, and with goViewToDay set. goSingleDate keeps a
 * single date, while without it keys and drags build a range. Cells are TGridCell {column, row}
 * with Monday in column 0, so in August 2011 {2, 0} is 3 August. `text` prints dates without
 * leading zeros.
 */
#include "controls/calendarmodel.h"
#include "qtprint.h"

#include <gtest/gtest.h>

using namespace controls;
using core::TGridCell;

namespace {

int day(const char* text)
{
    core::TDate d;
    d.SetText(text);
    return d.GetDayNumber();
}

QString text(const core::TDate& d)
{
    return QString("%1.%2.%3").arg(d.Day()).arg(d.Month()).arg(d.Year());
}

// A calendar whose today is the given date, with the cursor and selection on it.
std::unique_ptr<CalendarModel> calendar(const char* today, bool single = true)
{
    auto m = std::make_unique<CalendarModel>(day(today));
    // With goSingleDate, FirstDate and LastDate stay equal; without it the model keeps a range
    // between them.
    m->SetOptions(single ? TGridOptions(goViewToDay) | goSingleDate : TGridOptions(goViewToDay));
    return m;
}

}  // namespace

TEST(CalendarModel, MonthStartingOnMondayFillsTheFirstCell)
{
    auto m = calendar("15.08.2011");  // 1 August 2011 is a Monday
    // Because August starts on a Monday, the first cell is 1 August itself. Cell (6, 5) is 5*7+6 =
    // 41 days later, which is 11 September.
    EXPECT_EQ(m->firstCellDayNumber(), day("01.08.2011"));
    EXPECT_EQ(m->cellDayNumber(6, 5), day("11.09.2011"));
    EXPECT_FALSE(m->inShownMonth(m->cellDayNumber(0, 5)));
    // 31 August is 30 days after the first cell, which puts it in row 4, column 2. 12 September is
    // 42 days after it, beyond the 42 cells, so it has no cell.
    EXPECT_EQ(m->cellOfDay(day("31.08.2011")), (TGridCell{2, 4}));
    EXPECT_EQ(m->cellOfDay(day("12.09.2011")), std::nullopt);

    auto march = calendar("10.03.2011");  // 1 March 2011 is a Tuesday
    EXPECT_EQ(march->firstCellDayNumber(), day("28.02.2011"));
}

TEST(CalendarModel, PointsHitCellsAndTheStripAboveStandsForTheWeekBefore)
{
    auto m = calendar("15.08.2011");
    // (20, 47) returns row -1, the strip above the grid. (20, 45) above that strip hits nothing,
    // and x 179 falls outside column 6 while x 177 is inside it.
    const std::pair<QPoint, std::optional<TGridCell>> cases[] = {
        {{8, 50}, TGridCell{0, 0}},   {{30, 67}, TGridCell{1, 1}},  {{178, 151}, TGridCell{6, 5}},
        {{7, 60}, std::nullopt},      {{20, 47}, TGridCell{0, -1}}, {{20, 45}, std::nullopt},
        {{179, 140}, std::nullopt},   {{177, 140}, TGridCell{6, 5}},
    };
    for (auto [point, cell] : cases)
        EXPECT_EQ(m->hitTest(point), cell) << point.x() << "," << point.y();
    m->SetOptions(m->Options() | goViewWeekNumber);
    // The week-number column widens the model to 205 by 152.
    EXPECT_EQ(m->size(), QSize(205, 152));
}

TEST(CalendarModel, KeysInSingleModeMoveTheCursorAndSpaceSelects)
{
    auto m = calendar("15.08.2011");
    // In single mode, with the second argument true the cursor stays on 15 August. With it false
    // the cursor moves a day, but the selection changes only on Space.
    m->keyDown(Qt::Key_Right, true, false);
    EXPECT_EQ(text(m->CursorDate()), "15.8.2011");
    m->keyDown(Qt::Key_Right, false, false);
    EXPECT_EQ(text(m->CursorDate()), "16.8.2011");
    EXPECT_EQ(text(m->FirstDate()), "15.8.2011");
    m->keyDown(Qt::Key_Space, false, false);
    EXPECT_EQ(text(m->FirstDate()), "16.8.2011");
    EXPECT_EQ(text(m->LastDate()), "16.8.2011");
    EXPECT_TRUE(m->keyDown(Qt::Key_Return, false, false));
}

TEST(CalendarModel, KeysStepByDaysWeeksAndMonths)
{
    // Month steps cut the day to the month's end: 31 January plus PageDown gives 28 February in
    // 2011 and 29 February in leap 2012. Down moves seven days, across the year end from 28.12 to
    // 4.1.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"31.01.2011", Qt::Key_PageDown, "28.2.2011"}, {"31.01.2012", Qt::Key_PageDown, "29.2.2012"},
        {"01.03.2011", Qt::Key_Left, "28.2.2011"},     {"28.12.2011", Qt::Key_Down, "4.1.2012"},
        {"15.03.2011", Qt::Key_End, "31.3.2011"},      {"15.03.2011", Qt::Key_Home, "1.3.2011"},
        {"15.01.2011", Qt::Key_PageUp, "15.12.2010"},
    };
    for (auto [from, key, to] : cases) {
        auto m = calendar(from);
        m->keyDown(key, false, false);
        EXPECT_EQ(text(m->CursorDate()), to) << from;
    }
}

TEST(CalendarModel, ShiftKeysExtendARange)
{
    auto m = calendar("10.08.2011", false);
    // Two steps from 10 August make the range 10 to 12. Four steps back move the cursor past day
    // 10, so the cursor's 8 August becomes the first date.
    m->keyDown(Qt::Key_Right, true, false);
    m->keyDown(Qt::Key_Right, true, false);
    EXPECT_EQ(text(m->FirstDate()), "10.8.2011");
    EXPECT_EQ(text(m->LastDate()), "12.8.2011");
    EXPECT_TRUE(m->inRange(day("11.08.2011")));
    for (int i = 0; i < 4; ++i)
        m->keyDown(Qt::Key_Left, true, false);
    EXPECT_EQ(text(m->FirstDate()), "8.8.2011");
}

TEST(CalendarModel, DraggingSelectsARangeAndBackPastTheStartMovesIt)
{
    auto m = calendar("15.08.2011", false);
    // `true` starts the drag at 3 August, and `false` extends it; column 2 of row 1 is 10 August.
    // Dragging back to 1 August, before the start, makes it the first date.
    m->selectCell({2, 0}, true);  // 3 August
    for (int c = 3; c <= 6; ++c)
        m->selectCell({c, 0}, false);
    m->selectCell({0, 1}, false);
    m->selectCell({1, 1}, false);
    m->selectCell({2, 1}, false);  // 10 August
    EXPECT_EQ(text(m->FirstDate()), "3.8.2011");
    EXPECT_EQ(text(m->LastDate()), "10.8.2011");
    m->selectCell({0, 0}, false);  // 1 August
    EXPECT_EQ(text(m->FirstDate()), "1.8.2011");
}

TEST(CalendarModel, DraggingOntoTheNextMonthSwitchesTheView)
{
    auto m = calendar("15.08.2011", false);
    // Cell (3, 4) is 1 September, shown in grey. Selecting it switches the view to September,
    // where 1 September, a Thursday, sits at (3, 0), and selectCell reports true.
    m->selectCell({2, 4}, true);                 // 31 August
    EXPECT_TRUE(m->selectCell({3, 4}, false));  // 1 September, grey
    EXPECT_EQ(text(m->CursorDate()), "1.9.2011");
    EXPECT_EQ(m->lastCell(), (TGridCell{3, 0}));
    EXPECT_EQ(text(m->LastDate()), "1.9.2011");
    // The same cell again during the drag does nothing.
    EXPECT_FALSE(m->selectCell({3, 0}, false));
}

TEST(CalendarModel, PressAfterNavigationSelectsTheSameCellPosition)
{
    auto m = calendar("15.08.2011");
    // Cell (2, 2) in August is 17 August, and navigate(1) keeps the day, giving 17 September. In
    // September's grid, which starts on 29 August, the same cell is 29 August plus 16 days, which
    // is 14 September. navigate(-12) then goes back a year.
    m->selectCell({2, 2}, true);
    EXPECT_EQ(text(m->FirstDate()), "17.8.2011");
    m->navigate(1);
    EXPECT_EQ(text(m->FirstDate()), "17.9.2011");
    m->selectCell({2, 2}, true);
    EXPECT_EQ(text(m->FirstDate()), "14.9.2011");
    m->navigate(-12);
    EXPECT_EQ(text(m->FirstDate()), "14.9.2010");
}

TEST(CalendarModel, ChosenYearKeepsMonthAndCutsTheDay)
{
    auto m = calendar("29.02.2012");
    // 2013 has no 29 February, so the day is cut to 28. chooseMonth keeps 28, and in single mode
    // LastDate equals FirstDate.
    m->chooseYear(2013);
    EXPECT_EQ(text(m->FirstDate()), "28.2.2013");
    m->chooseMonth(3);
    EXPECT_EQ(text(m->LastDate()), "28.3.2013");
}

TEST(CalendarModel, SelectionSetFromOutsideIsKeptInOrder)
{
    auto single = calendar("15.08.2011");
    core::TDate d;
    d.SetText("20.10.2011");
    // In single mode, assigning FirstDate also sets LastDate and moves the cursor to October. In
    // range mode the later date becomes the last date, and today stays the first.
    single->FirstDate().Assign(d);
    EXPECT_EQ(text(single->LastDate()), "20.10.2011");
    EXPECT_EQ(single->CursorDate().Month(), 10);

    auto range = calendar("15.08.2011", false);
    range->FirstDate().Assign(d);
    EXPECT_EQ(text(range->FirstDate()), "15.8.2011");
    EXPECT_EQ(text(range->LastDate()), "20.10.2011");
}
