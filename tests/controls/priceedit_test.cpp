/*
 * Widget tests for TPriceEdit placed on a form next to a line edit that takes the focus. Typed
 * text is read back into FloatValue only when focus leaves, and leaving emits OnExit. Errors go to
 * the reporter installed in SetUp, which collects them in errors. The edit is created under a
 * Czech default locale, so its separator is a comma.
 */
#include "controls/errorreport.h"
#include "controls/priceedit.h"
#include "qtprint.h"
#include "widgettest.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using controls::TPriceEdit;

namespace {

struct PriceEditForm : ::testing::Test {
    QWidget form;
    TPriceEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    QStringList errors;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Czech));
        edit = new TPriceEdit(&form);
        next = new QLineEdit(&form);
        next->move(0, 40);
        // The edit has taken its separator by now, so the default locale is reset to C for the
        // rest of the test.
        QLocale::setDefault(QLocale::c());
        controls::setErrorReporter([this](QWidget*, const QString& text) { errors << text; });
        controltest::showActive(form);
        edit->setFocus();
    }
    // Clearing the reporter keeps the lambda, which captures this, from outliving the fixture.
    void TearDown() override { controls::setErrorReporter({}); }
};

}  // namespace

TEST_F(PriceEditForm, TypedNumberIsTakenOnLeaving)
{
    QTest::keyClicks(edit, "12,5");
    EXPECT_EQ(edit->FloatValue(), 0.0);  // typing changes the text alone
    QSignalSpy exits(edit, &TPriceEdit::OnExit);
    // Return moves the focus to next and commits the text, right-aligned in eleven places with two
    // decimals.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->Text(), "      12,50");
    EXPECT_EQ(edit->FloatValue(), 12.5);
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(PriceEditForm, TabbingThroughKeepsTheValueItWasGiven)
{
    // The text shows the value cut to the layout; only a changed text is read back.
    edit->SetMaxDes(0);
    // Shown with no decimals, 3.7 reads as "3". FloatValue stays 3.7 because unchanged text is not
    // parsed back. Each of the three focus losses emits OnExit.
    edit->SetFloatValue(3.7);
    EXPECT_EQ(edit->Text(), "          3");
    QSignalSpy exits(edit, &TPriceEdit::OnExit);
    for (int pass = 0; pass < 2; ++pass) {
        next->setFocus();
        edit->setFocus();
    }
    next->setFocus();
    EXPECT_EQ(edit->FloatValue(), 3.7);
    EXPECT_EQ(exits.count(), 3);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PriceEditForm, ValueWiderThanTheFieldIsRefusedWithAMessage)
{
    edit->SetFloatValue(5);
    // The %s receives the refused value with two decimals, while the text and value stay at 5.
    edit->setTooWideMessage("too wide: %s");
    EXPECT_FALSE(edit->SetFloatValue(123456789.5));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "too wide: 123456789.50");
    EXPECT_EQ(edit->Text(), "       5,00");
    next->setFocus();
    EXPECT_EQ(edit->FloatValue(), 5.0);
    // -1234567.8 just fits: sign, seven digits, comma and two decimals make eleven places.
    EXPECT_TRUE(edit->SetFloatValue(-1234567.8));
    EXPECT_EQ(edit->Text(), "-1234567,80");
}

TEST_F(PriceEditForm, EscapeRestoresTheTextOfFocusEntryOnce)
{
    edit->SetFloatValue(5);
    next->setFocus();
    edit->setFocus();
    QTest::keyClicks(edit, "99");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &escape);
    // The first Escape is taken and restores the text from focus entry. The second is not, since
    // nothing is left to restore.
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_EQ(edit->Text(), "       5,00");
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &again);
    EXPECT_FALSE(again.isAccepted());  // left to the form's cancel button
}

TEST_F(PriceEditForm, AutoSkipMovesOnAfterTheLastPosition)
{
    // Four places with one decimal give the layout "##,#": "12" fills the integer places, and "3"
    // fills the last place and moves the focus on.
    edit->SetMaxLength(4);
    edit->SetMaxDes(1);
    edit->SetAutoSkip(true);
    QTest::keyClicks(edit, "12");
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, "3");
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->FloatValue(), 12.3);
}

TEST_F(PriceEditForm, TextThatIsNoNumberIsReportedAndKeepsTheFocus)
{
    edit->SetMaxDes(0);
    edit->SetFloatValue(7);
    next->setFocus();
    edit->setFocus();
    QSignalSpy exits(edit, &TPriceEdit::OnExit);
    QTest::keyClicks(edit, "1+2");
    // "1+2" is no number: the error names the text, focus comes back once events are processed,
    // and neither the value nor OnExit changes.
    next->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("1+2"));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->FloatValue(), 7.0);
    EXPECT_EQ(exits.count(), 0);
    // Escape still abandons the edit from the text of the first entry.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "          7");
}
