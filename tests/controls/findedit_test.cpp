/*
 * Tests TFindEdit, which completes typed text from a table column through an index and moves the
 * table to the matching row, plus the free functions canSearch and findText on a query. The
 * FindForm fixture opens the name table through TTable with index NAZEV, places a plain line edit
 * after the edit, and records every OnFind result in found. That way the tests check the text, the
 * selected completion and the current row together.
 */
#include "controls/findedit.h"
#include "dbfixture.h"
#include "platform/db/tquery.h"
#include "platform/db/ttable.h"
#include "qtprint.h"
#include "widgettest.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace controls;

namespace {

struct FindForm : ::testing::Test {
    // In index order the rows are Brno, Brno, Ostrava, Praha, Prostějov, which the stepping test
    // relies on.
    controltest::NameTable data{{"Prostějov", "Praha", "Brno", "Brno", "Ostrava"}};
    platform::TTable table;
    QWidget form;
    TFindEdit* edit = new TFindEdit(&form);
    QLineEdit* next = new QLineEdit(&form);
    QList<bool> found;

    void SetUp() override
    {
        table.SetDatabaseName(data.folder());
        table.SetTableName("adresy.dbf");
        table.Open();
        edit->SetDataSet(&table);
        // The field is given in lower case and still finds the NAZEV column.
        edit->SetField("nazev");
        edit->SetTableIndex("NAZEV");
        next->move(0, 40);
        QObject::connect(edit, &TFindEdit::OnFind, [this](bool f) { found << f; });
        controltest::showActive(form);
        edit->setFocus();
    }
    QString row() { return table.FieldByName("NAZEV")->AsString(); }
};

}  // namespace

TEST_F(FindForm, TypingCompletesFromTheIndexedColumn)
{
    // "P" completes to Praha, first in index order, and the completed part is selected so the next
    // key replaces it; "Pro" then moves on to Prostějov.
    QTest::keyClicks(edit, "P");
    EXPECT_EQ(edit->text(), "Praha");
    EXPECT_EQ(edit->selectedText(), "raha");
    QTest::keyClicks(edit, "r");
    EXPECT_EQ(edit->selectedText(), "aha");
    QTest::keyClicks(edit, "o");
    EXPECT_EQ(edit->text(), "Prostějov");
    EXPECT_EQ(edit->selectedText(), "stějov");
    EXPECT_EQ(row(), "Prostějov");
    EXPECT_EQ(found, (QList<bool>{true, true, true}));
}

TEST_F(FindForm, NoMatchKeepsTheTypedTextAndBackspaceDropsOnlyTheCompletion)
{
    QTest::keyClicks(edit, "Br");
    EXPECT_EQ(edit->text(), "Brno");
    // Backspace removes only the selected completion and leaves the cursor after the two typed
    // letters; "x" then finds nothing, the text is kept and OnFind reports false.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "Br");
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "Brx");
    EXPECT_FALSE(found.back());
}

TEST_F(FindForm, MissingIndexMeansNoSearch)
{
    // With an unknown index, typing is not completed, the row does not move and OnFind is never
    // emitted.
    edit->SetTableIndex("NOSUCH");
    QTest::keyClicks(edit, "Pr");
    EXPECT_EQ(edit->text(), "Pr");
    const QString before = row();
    // Stepping is a look-up too: without its index it does nothing rather than raise.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up})
        EXPECT_NO_THROW(QTest::keyClick(edit, key));
    EXPECT_EQ(edit->text(), "Pr");
    EXPECT_EQ(row(), before);
    EXPECT_TRUE(found.isEmpty());
}

TEST_F(FindForm, DownStepsByRowOrByValue)
{
    QTest::keyClicks(edit, "B");
    ASSERT_EQ(edit->text(), "Brno");
    // nrNextValue skips the second Brno to Ostrava and selects it all; nrNextRecord steps row by
    // row and stops at the last row.
    edit->SetNextRecType(nrNextValue);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "Ostrava");
    EXPECT_EQ(edit->selectedText(), "Ostrava");
    edit->SetNextRecType(nrNextRecord);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "Prostějov");  // the last row
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), "Prostějov");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "Praha");
}

TEST_F(FindForm, ReplacingASelectionAndEnterMovesOn)
{
    edit->setText("Brnoxx");
    edit->setSelection(4, 2);
    // With no dataset, typing makes no look-up, and "!" just replaces the selected "xx".
    edit->SetDataSet(nullptr);
    QTest::keyClicks(edit, "!");
    EXPECT_EQ(edit->text(), "Brno!");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(next->hasFocus());
}

TEST(FindEditQuery, QueryRowsAreSearchedExactly)
{
    controltest::NameTable data{{"Praha", "prostějov", "Plzeň"}};
    platform::TQuery query;
    query.SetDatabaseName(data.folder());
    query.SetSQL("select NAZEV from adresy");
    query.Open();
    // A target with an empty index: findText on a query is case-sensitive, so "pr" finds
    // "prostějov" while "Pro" finds nothing, and that failed search leaves the query at Eof.
    const FindTarget target{&query, "NAZEV", {}};
    ASSERT_TRUE(canSearch(target));
    EXPECT_EQ(findText(target, "Pl"), "Plzeň");
    EXPECT_EQ(findText(target, "pr"), "prostějov");
    EXPECT_EQ(findText(target, "Pro"), std::nullopt);
    EXPECT_TRUE(query.Eof());
}
