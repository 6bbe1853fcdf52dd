/*
 * Tests the report list window against the fixture's database. The column helper reads one column
 * of the grid with empty cells as empty texts, save stores a report through SaveZONReport, and
 * whenModal starts a timer that every 20 milliseconds hands the active modal window to an action.
 * That lets the tests answer the delete question and drive the new-report editor while the list
 * waits in its modal call.
 */
#include "checks/zonlist.h"

#include "checks/zonnew.h"
#include "controls/eedit.h"
#include "tests/checks/zonfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace checks;
using namespace zontest;

namespace {

class ZONListTest : public ZONDatabaseTest {
protected:
    std::unique_ptr<TfrmZONList> list()
    {
        auto form = std::make_unique<TfrmZONList>(dm, settings);
        form->SetLanguage("CZ");
        return form;
    }
    // Cells without an item read as empty, so the list of an empty table still gives one row.
    static QStringList column(const TfrmZONList& form, int column)
    {
        QStringList cells;
        for (int row = 0; row < form.sgList->rowCount(); ++row)
            cells << (form.sgList->item(row, column) ? form.sgList->item(row, column)->text() : "");
        return cells;
    }
    // Answers every modal window that opens with the action, which closes it.
    void whenModal(std::function<void(QWidget*)> action)
    {
        // Polling is needed because the modal call blocks the test until the action closes the
        // window.
        QObject::connect(&m_timer, &QTimer::timeout, [action] {
            if (QWidget* w = QApplication::activeModalWidget())
                action(w);
        });
        m_timer.start(20);
    }
    int save(TZONReport report)
    {
        return SaveZONReport(dm, report);
    }

    QTimer m_timer;
};

}  // namespace

TEST_F(ZONListTest, RowsShowKindRegistrationAndPlace)
{
    auto empty = list();
    // An empty table still shows one row, with nothing in it.
    EXPECT_EQ(column(*empty, 1), QStringList{""});

    TZONReport rail = fixtureReport();
    rail.values["R_MISTO"] = "4";
    rail.values["R_TRAT"] = "321";
    rail.values["R_TRAT_KM"] = "12,5";
    save(rail);
    TZONReport road = fixtureReport();
    road.values["DRUH"] = "S";
    road.values["REG"] = "1AB 2345";
    road.values["A_MISTO"] = "3";
    road.values["A_MISTO_T"] = "Brno / CZ";
    save(road);
    TZONReport none = fixtureReport();
    // A kind that is only a space shows neither the rail nor the road name.
    none.values["DRUH"] = " ";
    none.values["REG"] = "";
    save(none);

    auto form = list();
    EXPECT_EQ(column(*form, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(*form, 2), (QStringList{"Železnice", "Silnice", ""}));
    EXPECT_EQ(column(*form, 3), (QStringList{"33 54 7841 123-4", "1AB 2345", ""}));
    EXPECT_EQ(column(*form, 5),
              (QStringList{"Širá trať - 321, 12,5km", "Otevřená silnice - Brno / CZ", ""}));
    // After loading, the last row is current.
    EXPECT_EQ(form->sgList->currentRow(), 2);
    form->sgList->setCurrentCell(0, 1);
    // Choosing a row in the grid moves the report table to that row's ID.
    EXPECT_EQ(dm.taZONList.FieldByName("ID")->AsInteger(), 1);
}

TEST_F(ZONListTest, DeleteAsksThenTakesTheGoodsAlongAndSelectsTheLastRow)
{
    save(fixtureReport());
    save(fixtureReport());
    save(fixtureReport());
    auto form = list();
    form->sgList->setCurrentCell(1, 1);
    bool answer = false;
    // Cancel first, then OK, so the same delete shows both answers.
    whenModal([&answer](QWidget* w) {
        if (auto* b = w->findChild<QAbstractButton*>(answer ? "btnOK" : "btnCancel"))
            b->click();
    });
    form->btnDeleteClick();
    // Cancelling keeps all three reports.
    EXPECT_EQ(column(*form, 1), (QStringList{"1", "2", "3"}));
    answer = true;
    form->sgList->setCurrentCell(1, 1);
    form->btnDeleteClick();
    EXPECT_EQ(column(*form, 1), (QStringList{"1", "3"}));
    // With the second of three deleted, the last row is now row 1 and is the current one.
    EXPECT_EQ(form->sgList->currentRow(), 1);
    // Each fixture report has three goods; those of report 2 went with it.
    EXPECT_EQ(dbfRows("zon_latky.dbf", {"ZON_ID"}), (QStringList{"1", "1", "1", "3", "3", "3"}));
}

// A report made from the list and saved is its new last row; one left with Back adds nothing.
TEST_F(ZONListTest, NewReportSavedAddsARowAndBackAddsNone)
{
    auto form = list();
    bool saveIt = true;
    whenModal([&saveIt](QWidget* w) {
        auto* editor = qobject_cast<TfrmZONNew*>(w);
        if (!editor)
            return;
        editor->edFirma->setText("Cargo a.s.");
        // Saving closes the editor with a stored report, while reject leaves it as Back does.
        saveIt ? (void)editor->btnSaveClick() : editor->reject();
    });
    form->btnNewClick(true);
    EXPECT_EQ(column(*form, 1), QStringList{"1"});
    saveIt = false;
    form->btnNewClick(true);
    // Leaving with Back adds no row.
    EXPECT_EQ(column(*form, 1), QStringList{"1"});
    saveIt = true;
    form->btnNewClick(true);
    EXPECT_EQ(column(*form, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(form->sgList->currentRow(), 1);
    EXPECT_EQ(dbfRows("zon.dbf", {"ID", "FIRMA"}), (QStringList{"1|Cargo a.s.", "2|Cargo a.s."}));
    EXPECT_FALSE(form->btWord->isEnabled());
}
