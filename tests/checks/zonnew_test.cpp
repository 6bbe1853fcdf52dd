/*
 * Tests the accident-report editor, one form per case, in Czech. The editor helper opens a new
 * report for ID 0 or loads the stored one, and saved clicks Save, prints collected messages on
 * failure and reads the report back by the editor's ID. The cases check how ticks become stored
 * codes, which fields a choice disables, keeping goods rows through deletes and picks, moving the
 * legend by one row, and refusing dates and texts that cannot be stored.
 */
#include "checks/zonnew.h"

#include "controls/eedit.h"
#include "controls/spineedit.h"
#include "tests/checks/zonfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace checks;
using namespace zontest;

namespace {

class ZONNewTest : public ZONDatabaseTest {
protected:
    std::unique_ptr<TfrmZONNew> editor(int id = 0)
    {
        auto form = std::make_unique<TfrmZONNew>(dm, settings);
        form->SetLanguage("CZ");
        form->NewReport = id == 0;
        form->Fill(id);
        return form;
    }
    TZONReport saved(TfrmZONNew& form)
    {
        // Any refusal message is printed so that a failed save shows its reason.
        EXPECT_TRUE(form.btnSaveClick()) << messages.join('\n').toStdString();
        return ReadZONReport(dm, form.ReportId());
    }
    static void click(QCheckBox* box) { box->click(); }
};

}  // namespace

// The check boxes of the form as the report stores them.
TEST_F(ZONNewTest, TicksAreStoredAsTheReportKeepsThem)
{
    // Each case runs its actions on a fresh editor and compares the named stored values, trimmed.
    struct Case {
        const char* name;
        std::function<void(TfrmZONNew&)> act;
        QMap<QString, QString> expected;
    };
    const std::vector<Case> cases = {
        {"neither kind", [](TfrmZONNew& f) { f.edPlate->setText("1AB 2345"); }, {{"DRUH", ""}, {"REG", ""}}},
        {"rail then road",
         [](TfrmZONNew& f) {
             click(f.cbRailway);
             f.edWagon->setText("33 54");
             // Rail place index 3 is stored as "4", one more than its index.
             click(f.RailPlaces[3]);
             f.edLine->setText("321");
             // Ticking road unticks rail, so the kind is S, yet the rail place and line typed
             // before are still stored.
             click(f.cbRoad);
             f.edPlate->setText("1AB 2345");
         },
         {{"DRUH", "S"}, {"REG", "1AB 2345"}, {"R_MISTO", "4"}, {"R_TRAT", "321"}}},
        {"rain and fog",
         [](TfrmZONNew& f) {
             click(f.Weather[0]);
             // One character per weather box: boxes 0 and 3 give 100100.
             click(f.Weather[3]);
         },
         {{"POCASI", "100100"}, {"MISTOPIS", "0000"}}},
        {"authorities yes with both, then no",
         [](TfrmZONNew& f) {
             click(f.Authorities[0]);
             click(f.cbEvakuace);
             click(f.cbUzavreni);
             // Choosing no clears both sub-ticks, giving 00 beside ORGANY 2.
             click(f.Authorities[1]);
         },
         {{"ORGANY", "2"}, {"ORGANY_ANO", "00"}}},
        {"a ticked option clicked again stays ticked",
         [](TfrmZONNew& f) {
             click(f.Causes[1]);
             // Clicking the same option twice keeps it, so the cause stays 2.
             click(f.Causes[1]);
             // Loss index 2 is stored as 3.
             click(f.Loss[2]);
         },
         {{"PRICINA", "2"}, {"UNIK", "3"}}},
    };
    for (const Case& c : cases) {
        auto form = editor();
        c.act(*form);
        const TZONReport report = saved(*form);
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(report.text(it.key()).trimmed(), it.value()) << c.name << " " << it.key().toStdString();
    }
}

TEST_F(ZONNewTest, KindOfTransportDisablesTheOtherKindsFieldsAndTheCauseItsText)
{
    auto form = editor();
    EXPECT_TRUE(form->edWagon->isEnabled() && form->edPlate->isEnabled());
    click(form->cbRailway);
    click(form->cbRoad);
    EXPECT_FALSE(form->cbRailway->isChecked());
    EXPECT_FALSE(form->edWagon->isEnabled());
    EXPECT_FALSE(form->RailPlaces[0]->isEnabled());
    EXPECT_TRUE(form->edPlate->isEnabled());
    EXPECT_TRUE(form->mmPricina->isEnabled());
    click(form->Causes[0]);
    // The first cause disables the cause text, and the fourth enables it again.
    EXPECT_FALSE(form->mmPricina->isEnabled());
    click(form->Causes[3]);
    EXPECT_TRUE(form->mmPricina->isEnabled());
    // The evacuation tick stays disabled while the authorities question is not answered yes.
    EXPECT_FALSE(form->cbEvakuace->isEnabled());
}

// Three goods open as three rows; the second deleted, the first and third keep their own entries,
// and the saved report holds two rows under new numbers.
TEST_F(ZONNewTest, DeletingARowKeepsTheOthersWithTheirSuffixes)
{
    TZONReport stored = fixtureReport();
    SaveZONReport(dm, stored);
    auto form = editor(1);
    ASSERT_EQ(form->SubstanceRows().size(), 3u);
    EXPECT_EQ(form->SubstanceRows()[1].edits[0]->text(), "1202");
    // The first goods row cannot be removed; the second one can.
    EXPECT_FALSE(form->SubstanceRows()[0].remove->isVisibleTo(form.get()));
    EXPECT_TRUE(form->SubstanceRows()[1].remove->isVisibleTo(form.get()));

    form->SubstanceRows()[1].remove->click();
    // The click only asks for the removal; the row goes when events are processed.
    EXPECT_EQ(form->SubstanceRows().size(), 3u);  // deferred until the click is over
    QApplication::processEvents();
    ASSERT_EQ(form->SubstanceRows().size(), 2u);

    const TZONReport report = saved(*form);
    ASSERT_EQ(report.items.size(), 2u);
    EXPECT_EQ(report.items[0].value("CISLO"), "1203");
    EXPECT_EQ(report.items[1].value("CISLO"), "1005");
    EXPECT_EQ(report.items[1].value("NR"), "");
    // The stored report's three goods held IDs 1 to 3, so the two saved rows take 4 and 5.
    EXPECT_EQ(dbfRows("zon_latky.dbf", {"ID", "CISLO"}), (QStringList{"4|1203", "5|1005"}));
    // Values outside the goods rows survive the reload and the save unchanged.
    EXPECT_EQ(report.values.value("MRTVI_P").toInt(), 2);
    EXPECT_EQ(report.text("POPIS_T"), stored.text("POPIS_T"));
}

TEST_F(ZONNewTest, AddingAndDeletingARowMovesTheLegendByOneRow)
{
    auto form = editor();
    form->resize(1060, 700);
    form->show();
    const auto legendTop = [&] {
        // Three passes let nested layouts settle before the legend's position is read.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return form->pnLegend->y();
    };
    const int before = legendTop();
    const int index = form->AddSubstanceRow();
    const int rowHeight = legendTop() - before;
    // One added row moves the legend down by at least the height of an edit, allowing one pixel of
    // rounding.
    EXPECT_GE(rowHeight, form->SubstanceRows()[0].edits[0]->height() - 1);
    form->SubstanceRows()[size_t(index)].edits[0]->setText("1090");
    form->DeleteSubstanceRow(index);
    // A row with text in it, once deleted, gives its space back.
    EXPECT_EQ(legendTop(), before);
    EXPECT_EQ(form->SubstanceRows().size(), 1u);
}

TEST_F(ZONNewTest, PickedEntryFillsTheRowWithItsSuffix)
{
    auto form = editor();
    dm.taADR.SetIndexName("CISLO");
    // The key holds year, number and suffix, so the cursor lands on 2011/1202/1.
    ASSERT_TRUE(dm.taADR.FindKey({"2011", "1202", "1"}));
    // The row takes the number, suffix and class of the table's current entry.
    form->TakeSubstance(0);
    const TZONReport report = saved(*form);
    EXPECT_EQ(report.items[0].value("CISLO"), "1202");
    EXPECT_EQ(report.items[0].value("NR"), "1");
    EXPECT_EQ(report.items[0].value("P3A"), "3");
}

// A day the calendar lacks is refused, and nothing reaches the tables.
TEST_F(ZONNewTest, ADateThatIsNoCalendarDateIsRefused)
{
    // 2027 is no leap year, so both April 31 and February 29 are refused.
    for (const auto& [month, day] : {std::pair{4, 31}, std::pair{2, 29}}) {
        auto form = editor();
        form->spYear->SetValue(2027);
        form->spMonth->SetValue(month);
        form->spDay->SetValue(day);
        messages.clear();
        EXPECT_FALSE(form->btnSaveClick());
        EXPECT_EQ(messages.size(), 1);
        // A refused save gives no ID and exactly one message.
        EXPECT_EQ(form->ReportId(), 0);
    }
    // Neither refusal wrote a row.
    EXPECT_TRUE(dbfRows("zon.dbf", {"ID"}).isEmpty());
    auto leap = editor();
    leap->spYear->SetValue(2028);
    leap->spMonth->SetValue(2);
    leap->spDay->SetValue(29);
    // In the leap year 2028, February 29 is stored as given.
    EXPECT_EQ(saved(*leap).values.value("DATUM").toDate(), QDate(2028, 2, 29));
}

TEST_F(ZONNewTest, ATextTheTablesCannotHoldIsRefusedWithItsValue)
{
    auto form = editor();
    // Characters that the tables cannot hold make the save fail.
    form->edFirma->setText(QString::fromUtf8("Doprava 中国"));
    messages.clear();
    EXPECT_FALSE(form->btnSaveClick());
    ASSERT_EQ(messages.size(), 1);
    // The message repeats the text that could not be stored.
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("Doprava 中国")));
    // Nothing is written when a value is refused.
    EXPECT_TRUE(dbfRows("zon.dbf", {"ID"}).isEmpty());
}
