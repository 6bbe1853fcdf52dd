/*
 * Drives a TSQLFindEdit with real key and mouse events against a small name table, checking inline
 * completion, the suggestion list and what OnSelect reports. The fixture builds a form holding the
 * edit and a second line edit below it. It points the edit at a query whose '%s' placeholder takes
 * the typed text and collects every OnSelect value in selected. Each test types, then reads the
 * edit's text, its selected tail and the list state.
 */
#include "controls/sqlfindedit.h"
#include "controls/suggestionform.h"
#include "dbfixture.h"
#include "platform/db/tquery.h"
#include "qtprint.h"
#include "widgettest.h"

#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct SuggestForm : ::testing::Test {
    // The first list fills NAZEV and the second INFO, row by row. Novák appears twice with the
    // same INFO, which lets a test show that equal entries merge into one. The tests expect the
    // second row, Nováková, to carry ID 2.
    controltest::NameTable data{{"Novák", "Nováková", "Novák", "O'Brien", "Dvořák"}, {"P45", "P46", "P45", "P47", "P48"}};
    platform::TQuery query;
    QWidget form;
    // Both widgets are parented to form, so form's destructor deletes them. Because form is
    // declared after query, it is destroyed first, so the edit goes before the data set it points
    // at.
    TSQLFindEdit* edit = new TSQLFindEdit(&form);
    QLineEdit* next = new QLineEdit(&form);
    QStringList selected;

    void SetUp() override
    {
        query.SetDatabaseName(data.folder());
        edit->SetDataSet(&query);
        // Ordering by NAZEV then INFO puts equal names next to each other, which the merging of
        // runs in collectSuggestions relies on.
        edit->SetQuery("select ID, NAZEV, INFO from adresy where NAZEV like '%s' order by NAZEV, INFO");
        edit->SetFieldName("NAZEV");
        // Placing it below the edit gives the edit a distinct next focus target, which the
        // Down-key check uses when the list is hidden.
        next->move(0, 40);
        QObject::connect(edit, &TSQLFindEdit::OnSelect, [this](const QString& v) { selected << v; });
        controltest::showActive(form);
        edit->setFocus();
    }
    // The suggestion list is hidden explicitly so that it does not stay showing once the fixture's
    // form is gone.
    void TearDown() override { edit->SuggestionForm()->hide(); }
};

}  // namespace

TEST_F(SuggestForm, TypingCompletesAndListsMergedSuggestions)
{
    // "No" matches Novák, Nováková and Novák again. Completion fills in the first match in query
    // order and selects the added tail, so the next keystroke replaces it.
    QTest::keyClicks(edit, "No");
    EXPECT_EQ(edit->text(), "Novák");
    EXPECT_EQ(edit->selectedText(), "vák");
    ASSERT_TRUE(edit->listShown());
    TSuggestionForm* list = edit->SuggestionForm();
    ASSERT_EQ(list->count(), 2);  // Novák twice gives one entry
    EXPECT_EQ(list->entryText(1), "Nováková");
    // Down moves the highlight inside the list while keyboard focus stays in the edit.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "Nováková");
    EXPECT_EQ(selected, QStringList{"Nováková"});
    // SelectedId comes from the ID column of the chosen row, not from its position in the list.
    EXPECT_EQ(edit->SelectedId(), 2);
    EXPECT_FALSE(edit->listShown());
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(SuggestForm, TypingGoesOnFromATextSetByCode)
{
    // Text set from code, with the cursor moved to the end and no selection, still acts as typed
    // text for the next completion.
    edit->setText("Nov");
    edit->end(false);
    controltest::typeText(edit, "á");
    // "Nová" completes to Novák, and only the missing "k" is selected.
    EXPECT_EQ(edit->text(), "Novák");
    EXPECT_EQ(edit->selectedText(), "k");
    edit->setText("Dvoř");
    edit->end(false);
    // "Dvořx" matches no row, so the text stays exactly as typed with nothing added.
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "Dvořx");
}

TEST_F(SuggestForm, ValueModePicksTheKey)
{
    // With a value field set, OnSelect reports the INFO of the chosen row while the edit shows the
    // name, fully selected.
    edit->SetFieldValue("INFO");
    edit->SetFieldAdditional("INFO");
    QTest::keyClicks(edit, "Dv");
    ASSERT_TRUE(edit->listShown());
    // The click lands 3 pixels below the top of the first row, in the list's own coordinates.
    const QPoint first(10, edit->SuggestionForm()->rowTop(0) + 3);
    QTest::mouseClick(edit->SuggestionForm(), Qt::LeftButton, {}, first);
    EXPECT_EQ(edit->text(), "Dvořák");
    EXPECT_EQ(edit->selectedText(), "Dvořák");
    EXPECT_EQ(selected, QStringList{"P48"});
}

TEST_F(SuggestForm, QuotesAreTypedTextAndUnknownTextHidesTheList)
{
    // The apostrophe goes into the bound pattern as an ordinary character, so it matches O'Brien
    // instead of breaking the SQL.
    QTest::keyClicks(edit, "O'");
    EXPECT_EQ(edit->text(), "O'Brien");
    QTest::keyClick(edit, Qt::Key_Right);  // accepts the completion
    EXPECT_FALSE(edit->listShown());
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "O'Brienx");
    EXPECT_FALSE(edit->listShown());
    // With the list hidden, Down moves on.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(SuggestForm, BackspaceKeepsTheListAndAFailingQueryKeepsTheTyping)
{
    QTest::keyClicks(edit, "N");
    ASSERT_TRUE(edit->listShown());
    // Backspace removes only the selected completion tail, leaving the typed "N", and the list
    // stays open.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "N");
    EXPECT_TRUE(edit->listShown());
    // The query now names a missing column. The edit still keeps the typed "o", with the cursor
    // after it.
    edit->SetQuery("select NOSUCH from adresy where NAZEV like '%s'");
    QTest::keyClicks(edit, "o");
    EXPECT_EQ(edit->text(), "No");
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(SuggestForm, AnEditLowOnTheScreenListsAbove)
{
    const QRect screen = form.screen()->geometry();
    // Moving the form to 100 pixels above the screen bottom leaves too little room for the list
    // below the edit.
    form.move(0, screen.bottom() - 100);
    QTest::keyClicks(edit, "N");
    ASSERT_TRUE(edit->listShown());
    // The list's bottom edge must sit at or above the edit's top edge in global coordinates.
    EXPECT_LE(edit->SuggestionForm()->geometry().bottom(), edit->mapToGlobal(QPoint(0, 0)).y());
}
