/*
 * Tests for the TDateGrid calendar: its size as week numbers and horizontal spacing change, a
 * mouse drag that selects a day range with only the release emitting OnClick, and keyboard use
 * where Shift does nothing under the default options and Return confirms. Each test builds a grid,
 * sets options or dates, drives it with Qt test events, then reads the size, FirstDate, LastDate
 * or the OnClick spy.
 */
#include "controls/dategrid.h"
#include "qtprint.h"
#include "widgettest.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

TEST(DateGrid, SizeFollowsSpacingsAndWeekNumbers)
{
    TDateGrid grid;
    // The default grid is 182 by 152; week numbers add 23 pixels of width and no height, and a
    // horizontal spacing of 30 makes it 240 wide.
    EXPECT_EQ(grid.size(), QSize(182, 152));
    grid.SetOptions(grid.Options() | goViewWeekNumber);
    EXPECT_EQ(grid.size(), QSize(205, 152));
    grid.SetHSpacing(30);
    EXPECT_EQ(grid.width(), 240);
}

TEST(DateGrid, DraggingInRangeModeSelectsAndTheReleaseConfirms)
{
    QWidget form;
    auto* grid = new TDateGrid(&form);
    grid->SetOptions(goViewToDay);
    controltest::showActive(form);
    core::TDate start;
    start.SetText("15.08.2011");
    grid->SetFirstDate(start);
    grid->SetLastDate(start);
    grid->setFocus();
    QSignalSpy clicks(grid, &TDateGrid::OnClick);
    // Cells {2, 0} and {2, 1} share a column one row apart, so they are expected to be days 3 and
    // 10, a week apart; the 5-pixel offset puts the point inside the cell rather than on its edge.
    const QPoint third = grid->cellOrigin({2, 0}) + QPoint(5, 5);
    const QPoint tenth = grid->cellOrigin({2, 1}) + QPoint(5, 5);
    QTest::mousePress(grid, Qt::LeftButton, {}, third);
    // The move is sent directly with the left button in the buttons mask, so the grid treats it as
    // a drag; OnClick must stay silent until the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(tenth), grid->mapToGlobal(QPointF(tenth)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, tenth);
    EXPECT_EQ(clicks.count(), 1);
    // The text form is day first, so its first two characters give the day of the month.
    EXPECT_EQ(grid->FirstDate().GetText().left(2), "03");
    EXPECT_EQ(grid->LastDate().GetText().left(2), "10");
}

TEST(DateGrid, EnterConfirmsAndSingleModeIgnoresShift)
{
    QWidget form;
    auto* grid = new TDateGrid(&form);
    controltest::showActive(form);
    grid->setFocus();
    QSignalSpy clicks(grid, &TDateGrid::OnClick);
    const int before = grid->FirstDate().GetDayNumber();
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(clicks.count(), 0);
    // PageDown moves a month ahead, so the confirmed date ends up more than 27 days after the
    // start, while the Shift+Return before it emitted nothing.
    QTest::keyClick(grid, Qt::Key_PageDown);
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_GT(grid->FirstDate().GetDayNumber(), before + 27);
}
