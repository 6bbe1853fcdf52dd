/*
 * Tests for RepeatAccelerator, which turns repeat ticks into a growing step, and for the buttons
 * built on it. TDateSpeedButton repeats its click while held. TDateButton stacks an up half and a
 * down half and raises OnUpClick and OnDownClick, and TTimeButton uses TTimeSpeedButton halves.
 * testutil::ManualTimers exposes the last timer created as `timers.last` and fires it on demand,
 * so repeats happen without waiting. The tests expect a press to start the timer at FirstRepeatMs,
 * each firing to click once and leave the interval at RepeatMs, and the release to add one last
 * click.
 */
#include "controls/datebutton.h"
#include "controls/repeataccelerator.h"
#include "controls/timebutton.h"
#include "manualtimer.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace controls;

TEST(RepeatAccelerator, StepGrowsEveryTwentyFirstTickUpToHundred)
{
    RepeatAccelerator a;
    a.press();
    EXPECT_EQ(a.increment(), 1);
    // tick number -> increment after it
    const std::vector<std::pair<int, int>> table{{1, 1},   {20, 1},  {21, 2},  {41, 2},  {42, 5},
                                                 {63, 10}, {84, 15}, {189, 50}, {209, 50}, {210, 100},
                                                 {500, 100}};
    // The loop fires up to each listed tick, so each check sees the step after exactly that many
    // ticks. The step grows every 21 ticks (1, 2, 5, 10, 15 and so on), reaching 50 at tick 189
    // and 100 from tick 210.
    int tick = 0;
    for (auto [at, expected] : table) {
        while (tick < at) {
            a.tick(true);
            ++tick;
        }
        EXPECT_EQ(a.increment(), expected) << "tick " << at;
    }
    // A new press resets the step to 1.
    a.press();
    EXPECT_EQ(a.increment(), 1);
}

TEST(RepeatAccelerator, WithoutAccelerationStaysOne)
{
    RepeatAccelerator a;
    a.press();
    // Ticks with `false` never raise the step, however many there are.
    for (int i = 0; i < 300; ++i)
        a.tick(false);
    EXPECT_EQ(a.increment(), 1);
}

namespace {

struct HeldButton : ::testing::Test {
    testutil::ManualTimers timers;
    QWidget host;
    TDateSpeedButton* button = new TDateSpeedButton(&host);
    std::vector<int> steps;

    void SetUp() override
    {
        button->setGeometry(0, 0, 16, 16);
        // A press starts the timer only with this state set, which the held-button tests rely on.
        button->SetDateBtnState(tbAllowTimer);
        // Each entry in `steps` is the increment that one click used.
        QObject::connect(button, &QAbstractButton::clicked, [this] { steps.push_back(button->Increment()); });
        host.show();
    }
    void press() { QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, 8)); }
    void release(QPoint at = QPoint(8, 8)) { QTest::mouseRelease(button, Qt::LeftButton, {}, at); }
};

}  // namespace

TEST_F(HeldButton, ShortClickStepsOnceAndTheTimerNeverFires)
{
    press();
    // Asserting first keeps the rest of the test from dereferencing a null timer.
    ASSERT_NE(timers.last, nullptr);
    EXPECT_EQ(timers.last->interval(), TDateSpeedButton::FirstRepeatMs);
    release();
    // After the release the timer is stopped, so `fire` reports false and adds no step.
    EXPECT_FALSE(timers.last->fire());
    EXPECT_EQ(steps, std::vector<int>{1});
}

TEST_F(HeldButton, HoldingRepeatsEveryTickAndAcceleratesWhenAsked)
{
    button->SetAccelerate(true);
    press();
    for (int i = 0; i < 42; ++i)
        ASSERT_TRUE(timers.last->fire());
    EXPECT_EQ(timers.last->interval(), TDateSpeedButton::RepeatMs);
    release();
    // steps[19] is the 20th tick, still 1; steps[20] is the 21st, 2; and steps[41] is the 42nd, 5,
    // matching the accelerator table.
    ASSERT_EQ(steps.size(), 43u);  // 42 ticks and the release click
    EXPECT_EQ(steps[19], 1);
    EXPECT_EQ(steps[20], 2);
    EXPECT_EQ(steps[41], 5);
}

TEST_F(HeldButton, PointerOffTheButtonPausesTheRepeats)
{
    press();
    timers.last->fire();
    // Moving to (40, 40) with the button held leaves the 16 by 16 button, so firings add nothing
    // until the pointer comes back.
    QMouseEvent away(QEvent::MouseMove, QPointF(40, 40), button->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &away);
    timers.last->fire();
    timers.last->fire();
    EXPECT_EQ(steps.size(), 1u);
    QMouseEvent back(QEvent::MouseMove, QPointF(8, 8), button->mapToGlobal(QPointF(8, 8)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &back);
    timers.last->fire();
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(HeldButton, ExceptionInTheClickHandlerStopsTheRepeats)
{
    // The exception from this second handler escapes `fire`, and the timer must be stopped so that
    // no further repeats follow.
    QObject::connect(button, &QAbstractButton::clicked, [] { throw std::runtime_error("handler failed"); });
    press();
    EXPECT_THROW(timers.last->fire(), std::runtime_error);
    EXPECT_FALSE(timers.last->isActive());
}

TEST(DateButtonPair, HalvesOverlapAndTheWidthHasAMinimum)
{
    TDateButton pair;
    // A width of 10 is raised to the minimum 14. The halves share pixel row 8: the up half covers
    // rows 0 to 8 and the down half rows 8 to 17.
    pair.resize(10, 18);
    pair.show();
    EXPECT_EQ(pair.width(), 14);
    EXPECT_EQ(pair.UpButton()->geometry(), QRect(0, 0, 14, 9));
    EXPECT_EQ(pair.DownButton()->geometry(), QRect(0, 8, 14, 10));
    EXPECT_FALSE(pair.UpGlyph().isNull());
}

TEST(DateButtonPair, HalvesRaiseTheirEventsAndFocusTheFocusControl)
{
    testutil::ManualTimers timers;
    QWidget host;
    auto* edit = new QLineEdit(&host);
    auto* pair = new TDateButton(&host);
    pair->setGeometry(100, 0, 16, 18);
    // Clicking either half should move focus to this edit.
    pair->SetFocusControl(edit);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QSignalSpy up(pair, &TDateButton::OnUpClick);
    QSignalSpy down(pair, &TDateButton::OnDownClick);
    QTest::mouseClick(pair->DownButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(up.count(), 0);
    EXPECT_EQ(down.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST(DateButtonPair, KeysClickTheHalvesByOneStepAfterAHold)
{
    testutil::ManualTimers timers;
    QWidget host;
    auto* pair = new TDateButton(&host);
    pair->SetTabStop(true);
    pair->UpButton()->SetAccelerate(true);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    std::vector<int> steps;
    QObject::connect(pair, &TDateButton::OnUpClick, [&] { steps.push_back(pair->UpButton()->Increment()); });
    QSignalSpy down(pair, &TDateButton::OnDownClick);
    // After 21 firings with acceleration the step is 2, and the release click still uses 2. A
    // Space press afterwards clicks with step 1 and puts the focus rectangle on the up half.
    QTest::mousePress(pair->UpButton(), Qt::LeftButton, {}, QPoint(5, 4));
    for (int i = 0; i < 21; ++i)
        timers.last->fire();
    QTest::mouseRelease(pair->UpButton(), Qt::LeftButton, {}, QPoint(5, 4));
    ASSERT_TRUE(pair->hasFocus());
    EXPECT_EQ(steps.back(), 2);
    QTest::keyClick(pair, Qt::Key_Space);
    EXPECT_EQ(steps.back(), 1);
    EXPECT_TRUE(pair->UpButton()->DateBtnState() & tbFocusRect);
    // Down clicks the down half and moves both the focus and the focus rectangle to it.
    QTest::keyClick(pair, Qt::Key_Down);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(pair->FocusedButton(), pair->DownButton());
    EXPECT_TRUE(pair->DownButton()->DateBtnState() & tbFocusRect);
    EXPECT_FALSE(pair->UpButton()->DateBtnState() & tbFocusRect);
}

TEST(TimeButtonPair, HalvesAreTimeSpeedButtons)
{
    TTimeButton pair;
    // qobject_cast returns null unless the half really is a TTimeSpeedButton.
    EXPECT_NE(qobject_cast<TTimeSpeedButton*>(pair.UpButton()), nullptr);
    EXPECT_NE(qobject_cast<TTimeSpeedButton*>(pair.DownButton()), nullptr);
}
