/*
 * Checks the check-list substance window against the fixture's database. It covers adding rows by
 * UN number, typing quantities and units straight into the grid so they reach the item table, and
 * deleting and renumbering rows. It also covers type-ahead search over numbers and names, names
 * taken in the language chosen when a row is added, and whether each language's texts fit a
 * 1366×768 screen. Every window comes from form(), whose clock reads the fixture's `now`, so a
 * test sets the gaps between keystrokes by moving `now`.
 */
#include "checks/chlitems.h"

#include "core/config.h"
#include "tests/checks/chlfixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

using namespace checks;

namespace {

class ChlItemsTest : public chltest::CheckListTest {
protected:
    // Sets the language before LoadItems, then loads the check list; the clock lambda returns
    // `now`, so later changes to `now` are seen by the window.
    std::unique_ptr<TfrmChlItems> form(int id, const QString& language = "CZ")
    {
        auto f = std::make_unique<TfrmChlItems>(dm, dmNL, run, nullptr, [this] { return now; });
        f->SetLanguage(language);
        f->LoadItems(id);
        return f;
    }
    // Reads the text of a grid cell; the cell must hold an item, or the call dereferences null.
    static QString cell(TfrmChlItems& f, int row, int column) { return f.StringGrid1->item(row, column)->text(); }
    // Start of the injected clock; type() adds each keystroke's gap to it.
    qint64 now = 1000;
};

}  // namespace

TEST_F(ChlItemsTest, AddsQuantifiesAndDeletesSubstanceRowsAtOnce)
{
    const int id = AppendCheckList(dmNL);
    auto f = form(id);
    // The same UN number added twice gives two rows, and 9999, absent from the year's substances,
    // adds none, so three rows remain.
    f->AddSubstance("1203", "", "II", "F1", "3");
    f->AddSubstance("1203", "", "II", "F1", "3");
    f->AddSubstance("1798", "", "", "COT", "8");
    f->AddSubstance("9999", "", "", "", "");  // not in the year: nothing
    ASSERT_EQ(f->StringGrid1->rowCount(), 3);
    // Rows are numbered from 1, so the second row shows "2".
    EXPECT_EQ(cell(*f, 1, TfrmChlItems::colItem), "2");
    EXPECT_EQ(cell(*f, 0, TfrmChlItems::colCount), "nezjištěno");
    // The third row (1798) is tinted light red, while a row with a category stays white.
    EXPECT_EQ(f->StringGrid1->item(2, 0)->background().color(), QColor(0xFF, 0xCC, 0xCC)) << "no transport category";
    EXPECT_EQ(f->StringGrid1->item(0, 0)->background().color(), QColor(Qt::white));

    // Each typed text replaces the last one in the same cell: "12 kg" stays as typed, "abc" and
    // "0" show the not-stated word, and " 300" keeps its space. The table ends with 300 from the
    // last entry.
    const std::pair<const char*, const char*> quantities[] = {{"12 kg", "12"}, {"abc", "nezjištěno"}, {"0", "nezjištěno"}, {" 300", " 300"}};
    for (const auto& [typed, shown] : quantities) {
        f->StringGrid1->item(0, TfrmChlItems::colCount)->setText(typed);
        // "12" is the number stored for "12 kg"; the cell itself keeps the typed text.
        EXPECT_EQ(cell(*f, 0, TfrmChlItems::colCount), shown == std::string("12") ? "12 kg" : shown) << typed;
    }
    // Picking "l" in the first row's unit combo is written at once, so row 1 below carries UNIT
    // "l" with no save step.
    qobject_cast<QComboBox*>(f->StringGrid1->cellWidget(0, TfrmChlItems::colUnit))->setCurrentText("l");
    // Row 1 holds the last typed 300 with POCET_N False; rows 2 and 3 were never quantified, so
    // they have 0 and POCET_N True.
    EXPECT_EQ(dbfRows("chl_item.dbf", {"ITEM", "CISLO", "NAZEV", "POCET", "POCET_N", "UNIT"}),
              (QStringList{"1|1203|BENZIN MOTOROVÝ nebo BENZIN nebo PETROL|300|False|l",
                           "2|1203|BENZIN MOTOROVÝ nebo BENZIN nebo PETROL|0|True|",
                           "3|1798|LUČAVKA KRÁLOVSKÁ|0|True|"}));

    // Deletes item 3 (1798); 1005 then takes number 3 again because 2 is the highest left, and
    // deleting row 0 removes item 1.
    f->StringGrid1->setCurrentCell(2, 0);
    f->btnDeleteClick();
    f->AddSubstance("1005", "", "", "2TC", "2");
    f->StringGrid1->setCurrentCell(0, 0);
    f->btnDeleteClick();
    // A fresh window on the same check list shows only what reached the table: items 2 and 3.
    auto g = form(id);
    ASSERT_EQ(g->StringGrid1->rowCount(), 2);
    EXPECT_EQ(cell(*g, 0, TfrmChlItems::colItem), "2");
    EXPECT_EQ(cell(*g, 1, TfrmChlItems::colItem), "3") << "the deleted last row's number is taken again";
    EXPECT_EQ(cell(*g, 1, TfrmChlItems::colUn), "1005");
}

TEST_F(ChlItemsTest, TypeAheadFindsNumbersAndNames)
{
    auto f = form(AppendCheckList(dmNL));
    // Advances the clock by `gap` before each key, so a gap of 600 separates one search from the
    // next, while 100 continues it.
    const auto type = [&](const QString& keys, qint64 gap) {
        for (QChar c : keys) {
            now += gap;
            f->dbgSeznamKeyPress(c);
        }
    };
    // Digits 1,2,0,3 typed close together select 1203; letters then search names, and "10" selects
    // 1005.
    type("1203", 100);
    EXPECT_EQ(f->CurrentSubstance(), "1203");
    type("be", 100);
    EXPECT_EQ(f->CurrentSubstance(), "1203") << "the first name from BE: BENZIN";
    type("10", 100);
    EXPECT_EQ(f->CurrentSubstance(), "1005");
    // After the 600 pause, "2" then "9" form a new prefix "29", selecting 2910; "15" extends it to
    // "2915".
    type("2", 600);
    type("9", 100);
    EXPECT_EQ(f->CurrentSubstance(), "2910") << "after a pause the digits start again";
    type("15", 100);
    EXPECT_EQ(f->CurrentSubstance(), "2915");

    // AskUnNumber is replaced so no dialog opens. 1090 exists and raises no message; 1091 leaves
    // the selection on 1202 and shows one message.
    f->AskUnNumber = [](QString& answer) { answer = "1090"; return true; };
    f->btnHledatClick();
    EXPECT_EQ(f->CurrentSubstance(), "1090");
    EXPECT_TRUE(messages.isEmpty());
    f->AskUnNumber = [](QString& answer) { answer = "1091"; return true; };
    f->btnHledatClick();
    EXPECT_EQ(f->CurrentSubstance(), "1202");
    EXPECT_EQ(messages, QStringList{"Látka s tímto UN číslem v předpisech tohoto roku není."});
}

TEST_F(ChlItemsTest, NamesFollowTheLanguageButtons)
{
    // The window opened in "DE" marks the fourth language button.
    auto f = form(AppendCheckList(dmNL), "DE");
    EXPECT_EQ(f->ListLanguage, "DE");
    EXPECT_TRUE(f->LanguageButtons[3]->isChecked());
    f->AddSubstance("1203", "", "II", "F1", "3");
    // Switching to the first button makes later rows Czech, while the row added before keeps its
    // German name.
    f->btnLangClick(0);
    f->AddSubstance("1203", "", "II", "F1", "3");
    EXPECT_EQ(cell(*f, 0, TfrmChlItems::colName), "BENZIN oder OTTOKRAFTSTOFF");
    EXPECT_EQ(cell(*f, 1, TfrmChlItems::colName), "BENZIN MOTOROVÝ nebo BENZIN nebo PETROL");
}

TEST_F(ChlItemsTest, TextsOfEveryLanguageFitTheSmallScreen)
{
    // Each window is shown so layout gives real sizes. Every visible button must be at least as
    // wide as its size hint, and every visible label as tall as its text needs at its width.
    for (const QString& language : core::LanguageCodes) {
        auto f = form(AppendCheckList(dmNL), language);
        f->show();
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 768);
        EXPECT_FALSE(f->windowTitle().isEmpty());
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
            if (b->isVisible()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << language.toStdString() << " " << b->objectName().toStdString();
            }
        }
        for (QLabel* l : f->findChildren<QLabel*>()) {
            if (l->isVisible()) {
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << language.toStdString() << " " << l->objectName().toStdString();
            }
        }
    }
}
