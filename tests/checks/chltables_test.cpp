/*
 * Checks the check-list table helpers: waybill numbers, under-limit points per transport category,
 * numbering of check lists and of their substance rows, and quantity parsing. It also checks that
 * deleting a check list takes its rows with it. Written tables are read back with dbfread through
 * the fixture.
 */
#include "checks/chltables.h"

#include "tests/checks/chlfixture.h"

using namespace checks;
using chltest::CheckListTest;

TEST(ChlWayBill, IsClAndTheRightmostSixDigits)
{
    // "CL" plus the id zero-padded to six digits; 1234567 keeps only its last six, "234567".
    const std::pair<int, const char*> cases[] = {{1, "CL000001"}, {42, "CL000042"}, {999999, "CL999999"}, {1234567, "CL234567"}};
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(WayBillOf(id), expected) << id;
}

TEST(ChlPoints, FollowTheTransportCategories)
{
    // A quantity of 0 also marks the row as not stated.
    const auto row = [](const char* un, const char* p15, int quantity) {
        TChlItem r;
        r.cislo = un;
        r.p15 = p15;
        r.pocet = quantity;
        r.pocetN = quantity == 0;
        return r;
    };
    struct Case {
        std::vector<TChlItem> rows;
        qint64 points;
    };
    // Category 2 counts threefold (300 → 900) and 3 onefold (1000 → 1000). Category 1 counts
    // fiftyfold, but 1005 twentyfold. Any category-0 row gives -1, a row with no category adds
    // nothing (500 of 1798 plus 1 of 1203 → 3), and category 4 gives 0.
    const Case cases[] = {
        {{}, 0},
        {{row("1203", "2", 300)}, 900},
        {{row("1203", "2", 400)}, 1200},
        {{row("1202", "3", 1000)}, 1000},
        {{row("1005", "1", 10), row("0012", "1", 10)}, 20 * 10 + 50 * 10},  // 1005 counts twenty-fold
        {{row("1203", "2", 100), row("0081", "0", 1), row("1202", "3", 5)}, -1},
        {{row("1798", "", 500), row("1203", "2", 1)}, 3},  // no category: no points
        {{row("2910", "4", 900)}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnderLimitPoints(c.rows), c.points) << c.rows.size();
}

TEST_F(CheckListTest, NumbersNewCheckListsAndTheirSubstanceRows)
{
    // The first check list gets id 1 and waybill CL000001.
    EXPECT_EQ(AppendCheckList(dmNL), 1);
    EXPECT_EQ(dmNL.taChL.FieldByName("WAYBILL")->AsString(), "CL000001");
    const int id = AppendCheckList(dmNL);
    ASSERT_EQ(id, 2);
    // Rows get items 1 to 3; after deleting 2 the next is 4, one past the highest, and after
    // deleting 4 that number is handed out again.
    for (const char* un : {"1203", "1005", "1202"})
        AppendChlItem(dmNL, id, substance(un));
    DeleteChlItem(dmNL, id, 2);
    EXPECT_EQ(AppendChlItem(dmNL, id, substance("1203")), 4) << "gaps stay";
    DeleteChlItem(dmNL, id, 4);
    EXPECT_EQ(AppendChlItem(dmNL, id, substance("1798")), 4) << "the highest row's number is taken again";
    // " 12 kg" stores 12 while "abc" and "0" store 0 marked as not stated; item 3 goes missing
    // above.
    SetChlItemQuantity(dmNL, id, 1, " 12 kg", "kg");
    SetChlItemQuantity(dmNL, id, 3, "abc", "l");
    SetChlItemQuantity(dmNL, id, 4, "0", "");
    const std::vector<TChlItem> rows = ReadChlItems(dmNL, id);
    // Not-stated rows show "?" and add nothing to the total of 12.
    EXPECT_EQ(SubstanceListText(rows, "?"), "UN 1203( 12 kg ), UN 1202( ? ), UN 1798( ? )");
    EXPECT_EQ(TotalQuantity(rows), 12);
    EXPECT_TRUE(ReadChlItems(dmNL, 1).empty());
    EXPECT_EQ(dbfRows("chl_item.dbf", {"ID", "ITEM", "VERSION", "CISLO", "P3A", "P3B", "P4", "P15", "POCET", "POCET_N", "UNIT"}),
              (QStringList{"2|1|2011|1203|3|F1|II|2|12|False|kg", "2|3|2011|1202|3|F1|III|3|0|True|l",
                           "2|4|2011|1798|8|COT|||0|True|"}));
}

TEST_F(CheckListTest, DeletingACheckListTakesItsSubstancesAndNothingElse)
{
    // Three check lists with ids 1 to 3; deleting the middle one removes its chl row and both its
    // item rows, and the next new id is still 4.
    const int kept = checkListWith({{"1203", 10}, {"1005", 5}});
    const int gone = checkListWith({{"1203", 20}, {"1202", 0}});
    const int last = checkListWith({{"1090", 1}});
    DeleteCheckList(dmNL, gone);
    EXPECT_EQ(dbfRows("chl.dbf", {"ID", "WAYBILL"}), (QStringList{"1|CL000001", "3|CL000003"}));
    EXPECT_EQ(dbfRows("chl_item.dbf", {"ID", "ITEM", "CISLO", "POCET"}),
              (QStringList{"1|1|1203|10", "1|2|1005|5", "3|1|1090|1"}));
    EXPECT_FALSE(LocateCheckList(dmNL, gone));
    EXPECT_TRUE(LocateCheckList(dmNL, kept));
    EXPECT_TRUE(LocateCheckList(dmNL, last));
    EXPECT_EQ(AppendCheckList(dmNL), 4) << "numbers of deleted check lists are not reused";
}
