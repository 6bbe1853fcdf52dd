/*
 * Tests the keyboard rules of TEEdit, TSpinEEdit and TMaskEEdit. Return, Enter and arrows move
 * focus between fields instead of pressing the dialog's default button. A SysKeyDown handler sees
 * each key and can cancel it, AutoSkip leaves a full field, ColorEnter swaps the colour while
 * focused, and alignment and char case keep the text. The Row fixture puts the edit under test
 * between two TEEdits in a dialog with a default OK button, so each check reads where focus went
 * and whether the dialog closed.
 */
#include "controls/eedit.h"
#include "controls/maskeedit.h"
#include "controls/spineedit.h"
#include "widgettest.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// Three edits in tab order; the middle one is under test.
template <class Middle>
struct Row {
    QDialog window;
    // A default button accepts the dialog on an Enter that reaches it, so the tests check that
    // result stays 0 and the window stays visible.
    QPushButton* ok = new QPushButton("OK", &window);
    TEEdit* first = new TEEdit(&window);
    Middle* middle = new Middle(&window);
    TEEdit* last = new TEEdit(&window);
    Row()
    {
        ok->setDefault(true);
        // This chain, first, middle, last, OK, is what moving to the next or previous field means
        // in these tests.
        QWidget::setTabOrder(first, middle);
        QWidget::setTabOrder(middle, last);
        QWidget::setTabOrder(last, ok);
        // The window is shown and activated before the middle edit takes focus, since focus set on
        // a hidden widget does not make it the focus widget.
        controltest::showActive(window);
        middle->setFocus();
    }
};

}  // namespace

TEST(EEdit, EnterAndArrowsMoveWhateverShiftSays)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Index into {first, middle, last} at the check below.
        int expected;  // 0 previous, 1 stays, 2 next
    };
    // Return with or without Shift and keypad Enter move forward like Down, and Up moves back even
    // with Shift; Return with Control or Alt leaves focus in place.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 2},   {Qt::Key_Return, Qt::ShiftModifier, 2},
        {Qt::Key_Enter, Qt::KeypadModifier, 2}, {Qt::Key_Down, Qt::NoModifier, 2},
        {Qt::Key_Up, Qt::NoModifier, 0},       {Qt::Key_Up, Qt::ShiftModifier, 0},
        {Qt::Key_Return, Qt::ControlModifier, 1}, {Qt::Key_Return, Qt::AltModifier, 1},
    };
    for (const Case& c : cases) {
        // A fresh Row for each case, so one key's move cannot affect the next case.
        Row<TEEdit> row;
        QTest::keyClick(row.middle, Qt::Key(c.key), c.modifiers);
        QWidget* expected[] = {row.first, row.middle, row.last};
        // The key code and modifiers are streamed so that a failure names its case.
        EXPECT_EQ(QApplication::focusWidget(), expected[c.expected]) << c.key << " " << int(c.modifiers);
        EXPECT_EQ(row.window.result(), 0) << "the default button fired";
        EXPECT_TRUE(row.window.isVisible());
    }
}

TEST(EEdit, SysKeyDownHandlerSeesEveryKeyAndCanStopTheMove)
{
    Row<TEEdit> row;
    QList<int> seen;
    // The key comes by reference; setting it to 0 in the handler stops the move that Return would
    // make.
    row.middle->SetOnSysKeyDown([&](QObject* sender, int& key, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, row.middle);
        seen << key;
        if (key == Qt::Key_Return)
            key = 0;
    });
    // Letters pass through the handler too and are still typed, as the text check below shows.
    QTest::keyClicks(row.middle, "ab");
    QTest::keyClick(row.middle, Qt::Key_Return);
    EXPECT_EQ(seen, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_Return}));
    EXPECT_EQ(row.middle->text(), "ab");  // the handler changes the move, not the typing
    EXPECT_EQ(QApplication::focusWidget(), row.middle);
    EXPECT_TRUE(row.window.isVisible()) << "an Enter kept in the edit must not press the default button";
}

TEST(EEdit, AutoSkipLeavesAFullField)
{
    {
        Row<TEEdit> row;
        row.middle->SetAutoSkip(true);
        row.middle->SetMaxLength(4);
        QTest::keyClicks(row.middle, "abc");
        EXPECT_EQ(QApplication::focusWidget(), row.middle);
        // The fourth character fills MaxLength 4 and moves focus forward, even though Shift is
        // held.
        QTest::keyClick(row.middle, 'D', Qt::ShiftModifier);
        EXPECT_EQ(row.middle->text(), "abcD");
        EXPECT_EQ(QApplication::focusWidget(), row.last);  // forward even with Shift held
    }
    {
        Row<TEEdit> row;  // End in a full field moves on too
        row.middle->SetAutoSkip(true);
        row.middle->SetMaxLength(4);
        row.middle->setText("abcd");
        row.middle->setCursorPosition(0);
        QTest::keyClick(row.middle, Qt::Key_End);
        EXPECT_EQ(QApplication::focusWidget(), row.last);
    }
    {
        // MaxLength 0 means no limit, so AutoSkip never finds the field full.
        Row<TEEdit> row;  // no limit: never
        row.middle->SetAutoSkip(true);
        QTest::keyClicks(row.middle, "abcdefgh");
        EXPECT_EQ(QApplication::focusWidget(), row.middle);
        EXPECT_EQ(row.middle->MaxLength(), 0);
    }
    {
        // Return moves focus to the last field, already full at its limit of 2; the release of
        // that same Return, arriving there, must not count as typing and move on.
        Row<TEEdit> row;  // entering a full field by Enter selects it all: the Enter's release must not skip it
        row.last->SetAutoSkip(true);
        row.last->SetMaxLength(2);
        row.last->setText("xy");
        QTest::keyClick(row.middle, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), row.last);
        QTest::keyRelease(row.last, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), row.last);
    }
}

TEST(EEdit, ColorEnterHighlightsWhileFocused)
{
    Row<TEEdit> row;
    // Kept as the normal colour, read before the field is ever focused.
    const QColor window = row.last->Color();
    const QColor yellow(0xF0, 0xF0, 0x90);
    row.last->SetColorEnter(yellow);
    QSignalSpy entered(row.last, &TCustomEEdit::OnEnter);
    QColor seenAtExit;
    QObject::connect(row.last, &TCustomEEdit::OnExit, [&] { seenAtExit = row.last->Color(); });

    QTest::keyClick(row.middle, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(row.last->Color(), yellow);
    // The colour saved at entry is put back at exit, so this red is lost; OnExit still sees red,
    // which shows that the restore comes after OnExit.
    row.last->SetColor(Qt::red);  // set while focused: lost at exit
    QTest::keyClick(row.last, Qt::Key_Up);
    EXPECT_EQ(seenAtExit, Qt::red);
    EXPECT_EQ(row.last->Color(), window);

    // A colour that OnEnter gives is the one kept for the exit.
    QObject::connect(row.last, &TCustomEEdit::OnEnter, [&] { row.last->SetColor(Qt::green); });
    QTest::keyClick(row.middle, Qt::Key_Down);
    EXPECT_EQ(row.last->Color(), yellow);
    row.first->setFocus();
    EXPECT_EQ(row.last->Color(), Qt::green);

    // Without ColorEnter the field keeps its colour.
    EXPECT_EQ(row.first->Color(), row.first->ColorEnter());
}

TEST(EEdit, AlignmentAndCharCaseKeepTheText)
{
    TEEdit edit;
    edit.setText("Benzin");
    edit.SetAlignment(taRightJustify);
    EXPECT_EQ(edit.text(), "Benzin");
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Upper case converts the text already there and the text typed later, accented letters
    // included: "ča" becomes "ČA".
    edit.SetCharCase(ecUpperCase);
    EXPECT_EQ(edit.text(), "BENZIN");
    edit.setFocus();
    edit.end(false);
    controltest::typeText(&edit, QString::fromUtf8("ča"));
    EXPECT_EQ(edit.text(), "BENZINČA");
}

TEST(SpinEEdit, EnterMovesArrowsStep)
{
    Row<TSpinEEdit> row;
    row.middle->SetValue(5);
    // Arrows step the value instead of moving focus: 5, 6, 7, then back to 6; Shift+Return still
    // moves to the next field.
    QTest::keyClick(row.middle, Qt::Key_Up);
    QTest::keyClick(row.middle, Qt::Key_Up);
    QTest::keyClick(row.middle, Qt::Key_Down);
    EXPECT_EQ(row.middle->Value(), 6);
    EXPECT_EQ(QApplication::focusWidget(), row.middle);
    QTest::keyClick(row.middle, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), row.last);
    EXPECT_TRUE(row.window.isVisible());

    // Both bounds 0: no bounds; otherwise the value is kept inside them.
    row.middle->SetValue(-70000);
    EXPECT_EQ(row.middle->Value(), -70000);
    // With a minimum of 1 and a maximum of 10, the value of -70000 is raised to 1.
    row.middle->SetMinValue(1);
    row.middle->SetMaxValue(10);
    EXPECT_EQ(row.middle->Value(), 1);
}

TEST(MaskEEdit, AutoSkipsOnlyWithAMask)
{
    {
        Row<TMaskEEdit> row;
        row.middle->SetAutoSkip(true);
        // A plain length limit without a mask does not make this edit skip.
        row.middle->setMaxLength(3);
        QTest::keyClicks(row.middle, "abc");
        EXPECT_EQ(QApplication::focusWidget(), row.middle);
    }
    {
        Row<TMaskEEdit> row;
        row.middle->SetAutoSkip(true);
        // The mask holds five digits with a space, so "1100" leaves the field unfilled; the fifth
        // digit fills it as "110 00" and moves focus on.
        row.middle->SetEditMask("000 00;0;_");
        row.middle->setCursorPosition(0);
        QTest::keyClicks(row.middle, "1100");
        EXPECT_EQ(QApplication::focusWidget(), row.middle);
        QTest::keyClick(row.middle, Qt::Key_0);
        EXPECT_EQ(row.middle->text(), "110 00");
        EXPECT_EQ(QApplication::focusWidget(), row.last);
        // Up goes back to the middle, and Up again goes from the masked edit to the first field.
        QTest::keyClick(row.last, Qt::Key_Up);
        QTest::keyClick(row.middle, Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), row.first);
    }
}
