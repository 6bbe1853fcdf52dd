/*
 * Exercises TTimeEdit with real keys, and its spin buttons with manual timers. The tests cover
 * typing over digits, refused characters, Ctrl+Up and Ctrl+Down stepping with wrap-around, a range
 * reordered when focus leaves, seconds in the text, and auto-skip. The fixture sets the Czech
 * default locale before creating the edit, with a TEEdit below it as the next focus target.
 * TearDown restores the C locale so other tests are not affected.
 */
#include "controls/timebutton.h"
#include "controls/timeedit.h"
#include "manualtimer.h"
#include "qtprint.h"
#include "widgettest.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct TimeForm : ::testing::Test {
    QWidget form;
    TTimeEdit* edit = nullptr;
    TEEdit* next = nullptr;

    void SetUp() override
    {
        // The locale is set before the edit is constructed, so the edit is created under it.
        QLocale::setDefault(QLocale(QLocale::Czech));
        edit = new TTimeEdit(&form);
        edit->resize(120, 24);
        next = new TEEdit(&form);
        next->move(0, 40);
        controltest::showActive(form);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    // Sets hour, minute and second of one of the edit's times in place through the reference.
    void setTime(core::TTime& t, int h, int m, int s = 0)
    {
        t.SetHour(h);
        t.SetMinute(m);
        t.SetSecond(s);
    }
};

}  // namespace

TEST_F(TimeForm, TypedHoursAreCutAndMinutesAlignedOnTheSeparator)
{
    setTime(edit->FirstTime(), 12, 34);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    // "75" typed over the hours gives 23.
    QTest::keyClicks(edit, "75");
    EXPECT_EQ(edit->Text(), "23:34");
    // After the hours, "9" followed by the separator completes the minutes as 09.
    QTest::keyClicks(edit, "9:");
    EXPECT_EQ(edit->Text(), "23:09");
    EXPECT_EQ(edit->FirstTime().Hour(), 23);
    EXPECT_EQ(edit->FirstTime().Minute(), 9);
    // In single-time mode, LastTime follows FirstTime.
    EXPECT_EQ(edit->LastTime().Minute(), 9);
}

TEST_F(TimeForm, RefusedCharactersChangeNothing)
{
    setTime(edit->FirstTime(), 8, 15);
    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->Text(), "08:15");
}

TEST_F(TimeForm, SteppingWrapsAndARangeIsOrderedOnLeaving)
{
    setTime(edit->FirstTime(), 23, 59);
    edit->setFocus();
    // Ctrl+Up from 23:59 wraps to 00:00 and selects the whole text.
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "00:00");
    EXPECT_EQ(edit->selectedText(), "00:00");

    edit->SetTimeType(ttTimeRange);
    setTime(edit->FirstTime(), 10, 0);
    setTime(edit->LastTime(), 10, 1);
    edit->SetTimeIncrement(tiHour);
    // With the hour step, Ctrl+Down moves the last time from 10:01 to 09:01, leaving the range
    // reversed while the edit has focus.
    QTest::keyClick(edit, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "10:00-09:01");
    next->setFocus();
    EXPECT_EQ(edit->Text(), "09:01-10:00");
}

TEST_F(TimeForm, SecondsWidenTheText)
{
    setTime(edit->FirstTime(), 7, 30, 15);
    edit->SetViewSeconds(true);
    EXPECT_EQ(edit->Text(), "07:30:15");
    // Eight characters hold "07:30:15". A range is two of them with a separator, 8 + 1 + 8 = 17.
    EXPECT_EQ(edit->MaxLength(), 8);
    edit->SetTimeType(ttTimeRange);
    EXPECT_EQ(edit->MaxLength(), 17);
    EXPECT_EQ(edit->DigitMask(), "NN:NN:NN-NN:NN:NN");
}

TEST_F(TimeForm, AutoSkipLeavesAfterTheLastDigit)
{
    setTime(edit->FirstTime(), 1, 2);
    edit->SetAutoSkip(true);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    // Typing the fourth digit completes the time, and auto-skip moves focus to the next edit.
    QTest::keyClicks(edit, "1145");
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->Text(), "11:45");
}

TEST(TimeEditButtons, HoldingTheUpHalfStepsOneMinutePerTick)
{
    // ManualTimers lets the test fire timer ticks itself; last is taken to be the repeat timer the
    // press starts.
    testutil::ManualTimers timers;
    QWidget form;
    auto* edit = new TTimeEdit(&form);
    edit->resize(120, 24);
    controltest::showActive(form);
    edit->FirstTime().SetHour(9);
    edit->FirstTime().SetMinute(0);
    TDateSpeedButton* up = edit->Buttons()->UpButton();
    const QPoint centre = up->rect().center();
    QTest::mousePress(up, Qt::LeftButton, {}, centre);
    for (int i = 0; i < 50; ++i)
        timers.last->fire();
    QTest::mouseRelease(up, Qt::LeftButton, {}, centre);
    EXPECT_EQ(edit->FirstTime().Hour(), 9);
    EXPECT_EQ(edit->FirstTime().Minute(), 51);  // 50 ticks and the release click
}
