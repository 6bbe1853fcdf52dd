/*
 * Tests for TDateEdit, a masked date field whose value is held in FirstDate and LastDate, with a
 * calendar popup and a TDateButton pair. DateForm sets the Czech locale, under which the tests
 * expect dd.mm.yyyy text. It puts a TEEdit below the edit so leaving has a destination, and shows
 * the form active so key clicks arrive. The tests expect a date to be taken only once four year
 * digits are typed, Ctrl with arrows to step by the chosen unit, a reversed range to swap into
 * order on leaving, and the popup to hand its choice back to FirstDate.
 */
#include "controls/datebutton.h"
#include "controls/dateedit.h"
#include "controls/dategrid.h"
#include "manualtimer.h"
#include "qtprint.h"
#include "widgettest.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLocale>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct DateForm : ::testing::Test {
    QWidget form;
    TDateEdit* edit = nullptr;
    TEEdit* next = nullptr;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Czech));
        form.resize(300, 200);
        edit = new TDateEdit(&form);
        edit->resize(140, 24);
        next = new TEEdit(&form);
        next->move(0, 40);
        controltest::showActive(form);
    }
    // Restores the C locale so later tests do not run under Czech.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    void setDate(core::TDate& d, const char* text) { d.SetText(text); }
    QString first() { return edit->FirstDate().GetText(); }
};

}  // namespace

TEST_F(DateForm, TypingABlankFieldTakesTheDateWithTheFourthYearDigit)
{
    // Value 0 is an empty date, shown as a blank mask.
    edit->FirstDate().SetValue(0);
    EXPECT_EQ(edit->Text(), "  .  .    ");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    // "5." pads the day to 05 and jumps past the dot, leaving the cursor at 3, the start of the
    // month.
    QTest::keyClicks(edit, "5.");
    EXPECT_EQ(edit->Text(), "05.  .    ");
    EXPECT_EQ(edit->selectionStart(), 3);
    // "12201" fills month 12 but only three year digits, so FirstDate stays empty until the fourth
    // digit arrives.
    QTest::keyClicks(edit, "12201");
    EXPECT_EQ(first(), "  .  .    ");
    QTest::keyClicks(edit, "2");
    EXPECT_EQ(first(), "05.12.2012");
    EXPECT_EQ(edit->LastDate().GetText(), "05.12.2012");
}

TEST_F(DateForm, ATwoDigitYearMakesTheDateEmpty)
{
    setDate(edit->FirstDate(), "01.01.2011");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    // The dot after a two-digit year 12 empties the field and leaves a date value below 2.
    QTest::keyClicks(edit, "0512");
    QTest::keyClicks(edit, "12.");
    EXPECT_EQ(edit->Text(), "  .  .    ");
    EXPECT_LT(edit->FirstDate().GetValue(), 2);
}

TEST_F(DateForm, RefusedCharactersAndAFieldWithoutEditor)
{
    setDate(edit->FirstDate(), "24.12.2011");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "x/");
    EXPECT_EQ(edit->Text(), "24.12.2011");
    // With the editor disabled, typing is refused but Delete still blanks the character at the
    // cursor.
    edit->SetEditorEnabled(false);
    QTest::keyClicks(edit, "1");
    EXPECT_EQ(edit->Text(), "24.12.2011");
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), " 4.12.2011");
}

TEST_F(DateForm, PasteOfADateOverTheWholeField)
{
    setDate(edit->FirstDate(), "01.01.2011");
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText("24.12.2011");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first(), "24.12.2011");
    QTest::keyClick(edit, Qt::Key_Home);
    // The pasted text is one character too long. The field then shows " 4.12.2011" while FirstDate
    // keeps 24.12.2011.
    QApplication::clipboard()->setText("24.12.20111");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), " 4.12.2011");
    EXPECT_EQ(first(), "24.12.2011");
}

TEST_F(DateForm, SteppingByUnitsAndAReversedRangeSwapsOnLeaving)
{
    setDate(edit->FirstDate(), "29.02.2012");
    edit->SetDateIncrement(diYear);
    edit->setFocus();
    // 29 February 2012 plus a year has no 29th, so the date is cut to 28.02.2013 and the whole
    // text is selected.
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "28.02.2013");
    EXPECT_EQ(edit->selectedText(), "28.02.2013");

    edit->SetDateType(dtDateRange);
    edit->SetDateIncrement(diDay);
    setDate(edit->FirstDate(), "10.03.2012");
    setDate(edit->LastDate(), "11.03.2012");
    // 21 characters: two 10-character dates joined by a dash.
    EXPECT_EQ(edit->MaxLength(), 21);
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
    // Two Ctrl+Down presses take the last date from 11 to 9, below the first. Moving focus away
    // swaps them into 09 to 10.
    EXPECT_EQ(edit->Text(), "10.03.2012-09.03.2012");
    next->setFocus();
    EXPECT_EQ(edit->Text(), "09.03.2012-10.03.2012");
}

TEST_F(DateForm, AutoSkipLeavesAfterTheLastYearDigit)
{
    setDate(edit->FirstDate(), "01.01.2011");
    edit->SetAutoSkip(true);
    edit->setFocus();
    // End then Left puts the cursor on the last year digit, so typing 5 gives 2015 and auto skip
    // moves focus on.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClicks(edit, "5");
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(first(), "01.01.2015");
}

TEST_F(DateForm, CalendarPicksADateAndClickingAwayNeedsASecondPressToOpen)
{
    setDate(edit->FirstDate(), "15.08.2011");
    // The popup opens on the edit's date. Right, Space and Return select 16 August, close the
    // popup and write the date back.
    QTest::mouseClick(edit->CalendarButton(), Qt::LeftButton);
    ASSERT_TRUE(edit->PopupForm()->isVisible());
    TDateGrid* grid = edit->Calendar();
    EXPECT_EQ(grid->FirstDate().GetText(), "15.08.2011");
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(edit->PopupForm()->isVisible());
    EXPECT_EQ(first(), "16.08.2011");
    EXPECT_FALSE(edit->PopupShown());

    QTest::mouseClick(edit->CalendarButton(), Qt::LeftButton);
    ASSERT_TRUE(edit->PopupForm()->isVisible());
    // Cell (2, 1) of August 2011, whose grid starts on Monday 1 August, is 10 August; the 5-pixel
    // offset lands inside that cell.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellOrigin({2, 1}) + QPoint(5, 5));  // 10 August
    EXPECT_EQ(first(), "10.08.2011");

    QTest::mouseClick(edit->CalendarButton(), Qt::LeftButton);
    // Hiding the popup from outside leaves PopupShown true. The next button click only clears it,
    // and the one after opens the popup again.
    edit->PopupForm()->hide();  // clicked elsewhere
    EXPECT_TRUE(edit->PopupShown());
    QTest::mouseClick(edit->CalendarButton(), Qt::LeftButton);
    EXPECT_FALSE(edit->PopupForm()->isVisible());
    QTest::mouseClick(edit->CalendarButton(), Qt::LeftButton);
    EXPECT_TRUE(edit->PopupForm()->isVisible());
    edit->PopupForm()->hide();
}

TEST_F(DateForm, EmptyDateOpensTheCalendarAtToday)
{
    edit->FirstDate().SetValue(0);
    QTest::mouseClick(edit->CalendarButton(), Qt::LeftButton);
    // A default TDate gives today's text, which is what the popup should open on.
    EXPECT_EQ(edit->Calendar()->FirstDate().GetText(), core::TDate().GetText());
    edit->PopupForm()->hide();
}

TEST(DateEditButtons, HoldingTheUpHalfAccelerates)
{
    // Created before the press so that it records the repeat timer.
    testutil::ManualTimers timers;
    QLocale::setDefault(QLocale(QLocale::Czech));
    QWidget form;
    auto* edit = new TDateEdit(&form);
    edit->resize(140, 24);
    controltest::showActive(form);
    edit->FirstDate().SetText("01.01.2011");
    TDateSpeedButton* up = edit->Buttons()->UpButton();
    const QPoint centre = up->rect().center();
    QTest::mousePress(up, Qt::LeftButton, {}, centre);
    for (int i = 0; i < 42; ++i)
        timers.last->fire();
    // 20 ticks by 1, 21 by 2, the 42nd by 5
    core::TDate expected;
    // The expected date counts only timer ticks: 20 + 21*2 + 5 = 67 days.
    expected.SetText("01.01.2011");
    expected.AddDays(20 + 21 * 2 + 5);
    EXPECT_EQ(edit->FirstDate().GetText(), expected.GetText());
    QTest::mouseRelease(up, Qt::LeftButton, {}, centre);
    // Restored by hand because this test has no fixture.
    QLocale::setDefault(QLocale::c());
}

TEST_F(DateForm, ReadOnlyFieldKeepsItsDate)
{
    setDate(edit->FirstDate(), "24.12.2011");
    // A read-only field must ignore typing, Delete, Ctrl+Up and the calendar button alike.
    edit->setReadOnly(true);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "1");
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    QTest::mouseClick(edit->CalendarButton(), Qt::LeftButton);
    EXPECT_EQ(edit->Text(), "24.12.2011");
    EXPECT_FALSE(edit->PopupForm()->isVisible());
}
