/*
 * Tests the accident report store against the dbf tables reached through dm from the
 * ZONDatabaseTest base. Header values go to zon.dbf and goods to zon_latky.dbf, linked by ZON_ID.
 * Each test saves with SaveZONReport, reads back with ReadZONReport or reads raw rows with
 * dbfRows, so it checks both the round trip and what was written. ZONUnstorableValue runs before
 * saving and returns the first value the tables cannot hold, or an empty string when the report
 * fits.
 */
#include "checks/zonstore.h"

#include "tests/checks/zonfixture.h"

using namespace checks;
using namespace zontest;

namespace {

class ZONStoreTest : public ZONDatabaseTest {};

}  // namespace

TEST_F(ZONStoreTest, AReportWithItsGoodsIsReadBackAsSavedAndByAnotherReader)
{
    TZONReport report = fixtureReport();
    EXPECT_EQ(ZONUnstorableValue(dm, report), "");
    EXPECT_EQ(SaveZONReport(dm, report), 1);  // the first report of an empty table

    const TZONReport read = ReadZONReport(dm, 1);
    // Each header value is compared as text by column name, so a failure names the column that
    // differs.
    for (auto it = report.values.cbegin(); it != report.values.cend(); ++it)
        EXPECT_EQ(read.values.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    ASSERT_EQ(read.items.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(read.items[i], report.items[i]) << i;

    EXPECT_EQ(dbfRows("zon.dbf", {"ID", "FIRMA", "DRUH", "REG", "DATUM", "POCASI", "MRTVI_P", "ORGANY_ANO"}),
              QStringList{"1|Dopravní společnost Žďár s.r.o.|Z|33 54 7841 123-4|2026-03-14|100100|2|01"});
    EXPECT_EQ(dbfRows("zon_latky.dbf", {"ID", "ZON_ID", "CISLO", "NR", "P4", "MNOZSTVI"}),
              (QStringList{"1|1|1203||II|1200 l", "2|1|1202|1|III|300 l", "3|1|1005|||40 kg"}));
}

// Saving again replaces the goods of that report alone; the new rows take new numbers.
TEST_F(ZONStoreTest, SavingReplacesTheGoodsAndDeletingTakesThemAlong)
{
    TZONReport first = fixtureReport();
    SaveZONReport(dm, first);
    TZONReport second = fixtureReport();
    second.items = {item("3082", "", "9", "III", "5 kg")};
    EXPECT_EQ(SaveZONReport(dm, second), 2);

    first.items.erase(first.items.begin() + 1);
    // Saving report 1 again with two items drops its three old goods rows and writes rows 5 and 6.
    // Report 2's row 4 is left in place.
    EXPECT_EQ(SaveZONReport(dm, first), 1);
    EXPECT_EQ(dbfRows("zon_latky.dbf", {"ID", "ZON_ID", "CISLO"}),
              (QStringList{"4|2|3082", "5|1|1203", "6|1|1005"}));

    DeleteZONReport(dm, 1);
    EXPECT_EQ(dbfRows("zon.dbf", {"ID"}), QStringList{"2"});
    EXPECT_EQ(dbfRows("zon_latky.dbf", {"ID", "ZON_ID"}), QStringList{"4|2"});
    // Numbers of deleted reports are not given again while a later one stands.
    TZONReport third = fixtureReport();
    EXPECT_EQ(SaveZONReport(dm, third), 3);
}

TEST_F(ZONStoreTest, ValuesTheTablesCannotHoldAreNamedBeforeAnythingIsWritten)
{
    const struct {
        const char* column;
        QString value;
        bool item;
    } cases[] = {{"KONTAKT", QString(71, 'x'), false},         // one more than the column
                 {"FIRMA", QString::fromUtf8("Přeprava 中"), false},  // a character the code page lacks
                 {"MATERIAL", QString(51, 'y'), true},
                 {"POPIS_T", QString::fromUtf8("text ✓"), false}};
    for (const auto& c : cases) {
        TZONReport report = fixtureReport();
        if (c.item)
            report.items[0][c.column] = c.value;
        else
            report.values[c.column] = c.value;
        EXPECT_EQ(ZONUnstorableValue(dm, report), c.value) << c.column;
    }
    TZONReport fits = fixtureReport();
    fits.values["KONTAKT"] = QString(70, 'x');
    // KONTAKT holds exactly 70 characters, so this is the boundary just below the failing case of
    // 71.
    EXPECT_EQ(ZONUnstorableValue(dm, fits), "");
}
