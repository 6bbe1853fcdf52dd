#include "consignment/podlimit.h"

#include "consignment/columnfit.h"
#include "consignment/dmnl.h"
#include "core/config.h"
#include "core/runstate.h"
#include "platform/dbase/dbftable.h"
#include "platform/messagebox.h"
#include "tests/consignment/notedatabase.h"

#include <QLabel>
#include <QTableWidget>

using namespace consignment;

namespace {

class PodlimitTest : public notetest::NoteDatabaseTest {
protected:
    void SetUp() override
    {
        NoteDatabaseTest::SetUp();
        // Message boxes go to the list so tests can count and inspect them; TearDown clears the
        // sink again.
        platform::SetMessageSink([this](const QString& text) { messages << text; });
        // The sample year has no good of transport category 0: one entry becomes one.
        auto adr = platform::DbfTable::open(core::Run().DatabaseDir + "adr.dbf");
        for (int r = 1; r <= adr->recordCount(); ++r)
            if (adr->value(r, adr->fieldIndex(u"CISLO")) == "3221") {
                platform::DbfRecord row = adr->readRecord(r);
                row.setValue("P15", "0");
                adr->writeRecord(row);
            }
    }
    void TearDown() override
    {
        platform::SetMessageSink({});
        NoteDatabaseTest::TearDown();
    }

    // The footer's window colour shows the verdict: white when transport is allowed, light red
    // when not.
    static QColor footerColour(const TfrmPodlimit& form) { return form.lblSum->palette().color(QPalette::Window); }

    TdmNL dmNL;
    QStringList messages;
};

struct Good {
    const char* un;
    int quantity;
};

struct SumCase {
    const char* name;
    std::vector<Good> goods;
    double sum;
    bool possible;
};

}  // namespace

TEST_F(PodlimitTest, SumsQuantityTimesTheFactorOfTheTransportCategory)
{
    const SumCase cases[] = {
        {"categories 2 and 3", {{"1203", 100}, {"1202", 500}}, 800, true},
        {"with category 1 over 1000", {{"1203", 100}, {"1202", 500}, {"3101", 5}}, 1050, false},
        {"exactly 1000", {{"1202", 1000}}, 1000, true},
        {"UN 1005 counts 20, not 50", {{"1005", 10}}, 200, true},
        {"category 4 counts nothing", {{"2910", 99999}}, 0, true},
        {"category 0 anywhere", {{"1203", 1}, {"3221", 1}, {"1202", 1}}, -1, false},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmPodlimit form(dm, dmNL);
        form.SetLanguage("CZ");
        for (const Good& g : c.goods)
            ASSERT_TRUE(form.AddItem(g.un, "", "kg", 0, "", "", ""));
        // The quantities typed into the grid, as the user does after adding from the list.
        for (int row = 0; row < int(c.goods.size()); ++row)
            form.grGoods->item(row, 5)->setText(QString::number(c.goods[size_t(row)].quantity));
        EXPECT_DOUBLE_EQ(form.CalculatePoints(), c.sum);
        // The sum is shown in the system locale with up to 15 significant digits.
        EXPECT_EQ(form.lblSum->text(), "Součet: " + QLocale::system().toString(c.sum, 'g', 15));
        EXPECT_EQ(form.lblVerdict->text(),
                  c.possible ? "Lze přepravovat podle 1.1.3.6 ADR" : "Nelze přepravovat podle 1.1.3.6 ADR");
        EXPECT_EQ(footerColour(form), c.possible ? QColor(Qt::white) : QColor(255, 204, 204));
    }
}

TEST_F(PodlimitTest, ANotesGoodsArriveByMassOrVolumeAndAreRecorded)
{
    dmNL.OpenTables();
    // Appends an item of note P/1 with either mass or volume set and the other left null.
    const auto item = [&](int pol, const char* un, const QVariant& mass, const QVariant& volume) {
        dmNL.taNLPol.Append();
        dmNL.taNLPol.FieldByName("ID")->SetAsString("P/1");
        dmNL.taNLPol.FieldByName("POL")->SetAsInteger(pol);
        dmNL.taNLPol.FieldByName("CISLO")->SetAsString(un);
        dmNL.taNLPol.FieldByName("HMOTNOST")->SetValue(mass);
        dmNL.taNLPol.FieldByName("OBJEM")->SetValue(volume);
        dmNL.taNLPol.Post();
    };
    item(1, "1203", 250.0, QVariant());
    item(2, "1202", QVariant(), 1.5);
    item(3, "9999", 10.0, QVariant());  // not in the year: skipped
    {
        TfrmPodlimit form(dm, dmNL);
        form.SetLanguage("CZ");
        form.LoadNoteItems("P/1");
        ASSERT_EQ(form.grGoods->rowCount(), 2);
        // A mass is taken as it is, and a volume of 1.5 becomes 1500.
        EXPECT_EQ(form.grGoods->item(0, 5)->text(), "250");
        EXPECT_EQ(form.grGoods->item(1, 5)->text(), "1500");
        // 250 × 3 for UN 1203 plus 1500 × 1 for UN 1202.
        EXPECT_DOUBLE_EQ(form.CalculatePoints(), 250 * 3 + 1500);
        // Deleting every good leaves the calculation and an empty, qualifying sum.
        for (int i = 0; i < 2; ++i) {
            // Row 0 is selected each time because deleting the first row moves the next one up.
            form.grGoods->setCurrentCell(0, 0);
            form.btnDeleteClick();
        }
        EXPECT_EQ(form.CalculatePoints(), 0);
        EXPECT_EQ(form.lblVerdict->text(), "Lze přepravovat podle 1.1.3.6 ADR");
    }
    // The form has gone out of scope by now; the flush writes what it left in the tables.
    dmNL.FlushTables();
    // The calculation itself stays, linked to note P/1, while its deleted items are gone.
    EXPECT_EQ(dbfRows("nlPod.dbf", {"ID", "NL_ID"}), QStringList{"1|P/1"});
    EXPECT_TRUE(dbfRows("nlPodItems.dbf", {"ID"}).isEmpty());
}

TEST_F(PodlimitTest, AQuantityWiderThanItsColumnIsRefusedNotCut)
{
    TfrmPodlimit form(dm, dmNL);
    form.SetLanguage("CZ");
    // A volume of the items' widest value in litres needs eleven digits; the column holds ten.
    EXPECT_FALSE(form.AddItem("1203", "", "l", 99999999999LL, "", "", ""));
    EXPECT_EQ(form.grGoods->rowCount(), 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("99999999999"));
    // Ten digits still fit and are stored whole, together with the good's version and name.
    EXPECT_TRUE(form.AddItem("1203", "", "l", 9999999999LL, "", "", ""));
    dmNL.FlushTables();
    EXPECT_EQ(dbfRows("nlPodItems.dbf", {"ID", "ITEM", "VERSION", "CISLO", "P15", "MNOZSTVI", "JEDNOTKY", "NAZEV"}),
              QStringList{"1|1|2011|1203|2|9999999999|l|BENZIN MOTOROVÝ nebo BENZIN nebo PETROL"});
}

TEST_F(PodlimitTest, TheTypedUnNumberIsSoughtInTheYearInUse)
{
    // Selects an earlier year for the search; it is set back to 4 after the block, and failed
    // EXPECTs do not skip that.
    core::Run().RegVersionIndex = 3;
    {
        TfrmPodlimit form(dm, dmNL);
        form.SetLanguage("CZ");
        form.SearchUN("1203");
        EXPECT_EQ(dmNL.taADR.FieldByName("VERSION")->AsString(), "2009");
        EXPECT_EQ(dmNL.taADR.FieldByName("CISLO")->AsString(), "1203");
        EXPECT_TRUE(messages.isEmpty());
        // 1204 is not among that year's goods, so one message is shown.
        form.SearchUN("1204");
        EXPECT_EQ(messages.size(), 1) << "a number the year lacks is reported";
    }
    core::Run().RegVersionIndex = 4;
}

TEST(ColumnFit, ValuesWiderThanTheirColumnAreRefused)
{
    struct Case {
        int size, decimals;
        double value;
        bool fits;
    };
    // The width counts sign, digits and decimal point: 9999999.99 fills 10 places while
    // 10000000.00 and -9999999.00 each need 11.
    const Case cases[] = {{10, 2, 9999999.99, true}, {10, 2, 10000000, false}, {10, 2, -999999.99, true},
                          {10, 2, -9999999, false},  {8, 0, 99999999, true},    {8, 0, 100000000, false},
                          {12, 3, 99999999.9994, true}, {12, 3, 99999999.9996, false}};
    for (const Case& c : cases) {
        const platform::TField field(nullptr, 0, "N", platform::TFieldType::ftFloat, c.size, c.decimals);
        EXPECT_EQ(NumberFits(field, c.value), c.fits) << c.size << "," << c.decimals << " " << c.value;
    }
}
