/*
 * Tests TTable cursors over the ADR table from the fixture. It covers key search on a composite
 * tag with filters, filters changed while open, deletes during scans, two cursors on one file, tag
 * switching, Locate options, value conversion and cutting, scroll events, a TDataSetModel view and
 * property changes while open. open() sets up a cursor in one call. key() labels the current row
 * as VERSION/CISLO/NR, and scan() collects those labels from First to Eof, so expected orders can
 * be written as strings.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/tdatasetmodel.h"
#include "platform/db/ttable.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { dbfixture::makeAdr(m_dir.path()); }

    // Filtering is switched on only when a filter is given. An empty index name opens in record
    // order.
    void open(TTable& t, const QString& index = "CISLO", const QString& filter = {})
    {
        t.SetDatabaseName(m_dir.path());
        t.SetTableName("ADR.DBF");
        t.SetIndexName(index);
        t.SetFilter(filter);
        t.SetFiltered(!filter.isEmpty());
        t.Open();
    }

    // A blank NR leaves the label ending in a slash, as in "2011/1202/".
    static QString key(const TTable& t)
    {
        return t.FieldByName("VERSION")->AsString() + "/" + t.FieldByName("CISLO")->AsString() + "/" +
               t.FieldByName("NR")->AsString();
    }

    // Leaves the cursor at Eof.
    static QStringList scan(TTable& t)
    {
        QStringList keys;
        for (t.First(); !t.Eof(); t.Next())
            keys << key(t);
        return keys;
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(TableTest, KeySearchOnExpressionTagsWithUnsetFieldsAndFilter)
{
    // Under the CISLO tag, ordered by version, number and NR, GotoNearest lands on the first
    // visible key not below the search, or on the last visible row when there is none. So "1204"
    // gives 2011/3082/, while "9999" gives 2011R/1203/ unfiltered but 2011/3082/ under
    // VERSION=2011. A failed GotoKey leaves the cursor on the first row the filter lets through.
    struct Case {
        const char* filter;
        const char* version;
        const char* cislo;
        const char* nr;  // nullptr: not set
        bool exact;
        bool found;
        const char* at;  // current row afterwards
    } cases[] = {
        {"", "2011", "1202", nullptr, true, true, "2011/1202/"},
        {"", "2011", "1202", "1", true, true, "2011/1202/1"},
        {"", "2011", "1204", nullptr, true, false, "2009/1202/"},  // not found: the cursor stays on the first row
        {"", "2011", "12", nullptr, false, true, "2011/1202/"},
        {"", "2011", "1204", nullptr, false, true, "2011/3082/"},
        {"", "2011", "9999", nullptr, false, true, "2011R/1203/"},
        {"VERSION=2011", "2009", "1202", nullptr, false, true, "2011/0081/"},
        {"VERSION=2011", "2011", "9999", nullptr, false, true, "2011/3082/"},
        {"VERSION=2011 and P3A='2'", "2011", "1202", nullptr, true, false, "2011/1005/"},
        {"VERSION='2011R'", "2011R", "1203", nullptr, true, true, "2011R/1203/"},
        {"HP=true", "2011", "1202", nullptr, true, true, "2011/1202/"},
        {"HP=false", "2011", "1202", nullptr, true, false, "2009/1202/"},
        {"LEVEL>3", "2011", "1202", nullptr, true, false, "2011/0081/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.cislo);
        TTable t;
        open(t, "CISLO", c.filter);
        // SetKey switches into key entry, so the assignments below fill the search key and leave
        // the row alone. The last check expects browse state again.
        t.SetKey();
        t.FieldByName("VERSION")->SetAsString(c.version);
        t.FieldByName("CISLO")->SetAsString(c.cislo);
        // An unset NR shortens the key, so "1202" alone finds the row with blank NR first.
        if (c.nr)
            t.FieldByName("NR")->SetAsString(c.nr);
        if (c.exact)
            EXPECT_EQ(t.GotoKey(), c.found);
        else
            t.GotoNearest();
        EXPECT_EQ(key(t), c.at);
        EXPECT_EQ(t.State(), TDataSetState::dsBrowse);
    }
}

TEST_F(TableTest, FiltersOfTheSystemChangeableWhileOpen)
{
    struct Case {
        const char* filter;
        const char* rows;
    } cases[] = {
        {"VERSION=2011", "2011/0081/ 2011/1005/ 2011/1202/ 2011/1202/1 2011/1202/2 2011/1203/ 2011/3082/"},
        {"VERSION=2011 and P3A='3'", "2011/1202/ 2011/1202/1 2011/1202/2 2011/1203/"},
        {"VERSION='2011R'", "2011R/1203/"},
        {"LEVEL<4 and VERSION='2011'", "2011/1202/ 2011/1203/"},
        {"(CISLO='1202' or CISLO='0081') and not NR='1'", "2009/1202/ 2011/0081/ 2011/1202/ 2011/1202/2"},
        {"P3B='F*'", "2009/1202/ 2011/1202/ 2011/1202/1 2011/1202/2 2011/1203/ 2011R/1203/"},
    };
    // One cursor is reused, so each filter replaces the previous one while filtering is on.
    // Filters use unquoted numbers as in VERSION=2011, quoted texts, and a trailing * as in
    // P3B='F*', which matches values starting with F.
    TTable t;
    open(t);
    int scrolls = 0;
    // Counts scrolls to check that changing the filter moves the cursor exactly once.
    t.AfterScroll = [&](TDataSet*) { ++scrolls; };
    t.SetFiltered(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // Moving to the end first makes the jump to the first row observable.
        t.Last();
        scrolls = 0;
        t.SetFilter(c.filter);
        EXPECT_EQ(scrolls, 1);
        EXPECT_EQ(key(t), QString(c.rows).section(u' ', 0, 0));  // on the first row at once
        EXPECT_EQ(scan(t).join(u' '), c.rows);
        // The count of labels is spaces plus one, e.g. one for "2011R/1203/".
        EXPECT_EQ(t.RecordCount(), QString(c.rows).count(u' ') + 1);
    }
    t.SetFiltered(false);
    // All nine ADR rows.
    EXPECT_EQ(t.RecordCount(), 9);
    // An incomplete filter is accepted while filtering is off and rejected when filtering is
    // switched on.
    t.SetFilter("VERSION='2011' and");
    EXPECT_THROW(t.SetFiltered(true), EDatabaseError);
    EXPECT_THROW(t.SetFilter("NOSUCH=1"), EDatabaseError);
}

TEST_F(TableTest, DeleteInsideAScanMakesTheNextRowCurrent)
{
    TTable t;
    open(t);
    t.SetKey();
    t.FieldByName("VERSION")->SetAsString("2011");
    t.FieldByName("CISLO")->SetAsString("1202");
    // Lands on the first 2011/1202 row.
    t.GotoNearest();
    int deleted = 0;
    // No Next in the loop: each Delete makes the following row current, so a Next would skip a
    // row.
    while (!t.Eof() && t.FieldByName("CISLO")->AsString() == "1202") {
        t.Delete();
        ++deleted;
    }
    // The rows with NR blank, 1 and 2.
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(key(t), "2011/1203/");
    EXPECT_EQ(scan(t).join(u' '), "2009/1202/ 2011/0081/ 2011/1005/ 2011/1203/ 2011/3082/ 2011R/1203/");

    // deleting the last row leaves the cursor on the new last row with Eof set
    t.Last();
    t.Delete();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(key(t), "2011/3082/");
}

TEST_F(TableTest, TwoCursorsOnOneFileShareRowsAndPosts)
{
    TTable a, b;
    // a is filtered to 2011 under the CISLO tag, while b sees every row in P3A order.
    open(a, "CISLO", "VERSION=2011");
    open(b, "P3A");
    // NR given as empty text finds the row with blank NR.
    ASSERT_TRUE(a.Locate("CISLO;NR", {"1005", ""}));
    ASSERT_TRUE(b.Locate("CISLO", {"1005"}));
    b.Edit();
    b.FieldByName("P3B")->SetAsString("2TF");
    b.Post();
    // a shows b's post without any refresh.
    EXPECT_EQ(a.FieldByName("P3B")->AsString(), "2TF");

    b.Append();
    b.FieldByName("VERSION")->SetAsString("2011");
    b.FieldByName("CISLO")->SetAsString("1000");
    b.FieldByName("P3A")->SetAsString("2");
    b.Post();
    EXPECT_EQ(key(a), "2011/1005/");  // the other cursor keeps its row
    // The seven 2011 rows plus the appended one, which passes a's filter.
    EXPECT_EQ(a.RecordCount(), 8);
    a.First();
    EXPECT_EQ(key(a), "2011/0081/");
    a.Next();
    // CISLO 1000 sorts between 0081 and 1005.
    EXPECT_EQ(key(a), "2011/1000/");

    // a row deleted under the other cursor: that cursor moves on to the following row
    a.Next();
    ASSERT_TRUE(b.Locate("CISLO", {"1005"}));
    b.Delete();
    EXPECT_EQ(key(a), "2011/1202/");
}

TEST_F(TableTest, IndexSwitchKeepsTheRowAndMissingTagsRaiseTheEngineText)
{
    TTable t;
    open(t, "CISLO");
    ASSERT_TRUE(t.Locate("CISLO", {"3082"}));
    // Switching the tag keeps the current row.
    t.SetIndexName("P3A");
    EXPECT_EQ(key(t), "2011/3082/");
    t.Next();
    // The row's neighbour under P3A is not fixed here, only that the cursor moved off the row or
    // reached the end.
    EXPECT_TRUE(t.Eof() || key(t) != "2011/3082/");
    t.SetIndexFieldNames("VERSION;CISLO;NR");
    EXPECT_EQ(t.IndexFieldNames(), "VERSION;CISLO;NR");
    t.First();
    EXPECT_EQ(key(t), "2009/1202/");
    // No index means record order, and ADR's first record is 2011/1203/.
    t.SetIndexName("");
    t.First();
    EXPECT_EQ(key(t), "2011/1203/");  // record order

    try {
        t.SetIndexName("NOSUCH");
        FAIL() << "no error";
    } catch (const DbfError& e) {
        // The engine's own message reaches the caller unchanged.
        EXPECT_EQ(e.message(), "Index does not exist.");
    }
    TTable closed;
    closed.SetDatabaseName(m_dir.path());
    closed.SetTableName("adr");
    closed.SetIndexName("NOSUCH");
    // On a closed table, the bad tag name makes Open fail and leaves the table inactive.
    EXPECT_THROW(closed.Open(), DbfError);
    EXPECT_FALSE(closed.Active());
    closed.SetIndexName("");
    closed.Open();  // without an index it opens, so that a rebuild can repair it
    EXPECT_EQ(closed.RecordCount(), 9);
}

TEST_F(TableTest, LocateOptions)
{
    TTable t;
    open(t, "CISLO", "VERSION=2011");
    // Matching is case-sensitive by default, so this value is found only by the case-insensitive
    // call below.
    EXPECT_FALSE(t.Locate("P3B", {"1.1d"}));
    EXPECT_TRUE(t.Locate("P3B", {"1.1d"}, loCaseInsensitive));
    EXPECT_EQ(key(t), "2011/0081/");
    // With both options, "2t" matches a value that starts with it in any case.
    EXPECT_TRUE(t.Locate("P3B", {"2t"}, loCaseInsensitive | loPartialKey));
    EXPECT_EQ(key(t), "2011/1005/");
    // Rows hidden by the filter cannot be located.
    EXPECT_FALSE(t.Locate("VERSION", {"2011R"}));  // outside the filter
    // The text "9" is matched against the numeric LEVEL.
    EXPECT_TRUE(t.Locate("LEVEL", {"9"}));
    EXPECT_EQ(key(t), "2011/3082/");
}

TEST_F(TableTest, EditingConvertsAndCutsValues)
{
    TTable t;
    open(t, "");
    t.Append();
    // VERSION is five characters wide, so "2011XYZ" is stored as "2011X".
    t.FieldByName("VERSION")->SetAsString("2011XYZ");
    // An integer written to a character column is stored as its digits.
    t.FieldByName("CISLO")->SetAsInteger(1234);
    t.FieldByName("HP")->SetAsString("T");
    // Surrounding spaces are ignored when text goes into a number.
    t.FieldByName("LEVEL")->SetAsString(" 12 ");
    // The rejected assignment leaves the row in insert state, so Post still stores 12.
    EXPECT_THROW(t.FieldByName("LEVEL")->SetAsString("abc"), EDatabaseError);
    t.Post();
    EXPECT_EQ(t.FieldByName("VERSION")->AsString(), "2011X");
    EXPECT_EQ(t.FieldByName("CISLO")->AsString(), "1234");
    EXPECT_TRUE(t.FieldByName("HP")->AsBoolean());
    EXPECT_EQ(t.FieldByName("LEVEL")->AsInteger(), 12);
    // A field never assigned reads as null.
    EXPECT_TRUE(t.FieldByName("NR")->IsNull());
    t.Edit();
    t.FieldByName("LEVEL")->Clear();
    // Cancel brings back the posted 12.
    t.Cancel();
    EXPECT_EQ(t.FieldByName("LEVEL")->AsInteger(), 12);
    EXPECT_THROW(t.FieldByName("LEVEL")->SetAsInteger(1), EDatabaseError);  // not in edit state

    TTable ro;
    // Must be set before open(), which opens the table.
    ro.SetReadOnly(true);
    open(ro);
    EXPECT_THROW(ro.Edit(), EDatabaseError);
    EXPECT_THROW(ro.Delete(), EDatabaseError);
}

TEST_F(TableTest, ScrollEventsAndSuspendedNotifications)
{
    TTable t;
    open(t);
    QSignalSpy changed(&t, &TDataSet::dataSetChanged);
    int scrolls = 0;
    t.AfterScroll = [&](TDataSet*) { ++scrolls; };
    t.Next();
    t.Next();
    // One AfterScroll per Next.
    EXPECT_EQ(scrolls, 2);
    t.AfterScroll = nullptr;  // detached while code moves the cursor
    // While controls are disabled, the edits below emit no dataSetChanged. EnableControls then
    // emits a single signal for all of them.
    t.DisableControls();
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("CISLO")->AsString() == "1203") {
            t.Edit();
            t.FieldByName("P3B")->SetAsString("F2");
            t.Post();
        }
    EXPECT_EQ(changed.count(), 0);
    t.EnableControls();
    EXPECT_EQ(changed.count(), 1);
    // Still 2, because the handler was detached before the loop.
    EXPECT_EQ(scrolls, 2);
}

TEST_F(TableTest, AModelFollowsTheDataSet)
{
    TTable t;
    open(t, "CISLO", "VERSION='2011R'");
    // The model shows the filtered rows with one column per field, CISLO in column 1.
    TDataSetModel model(&t);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "CISLO");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "1203");
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    t.SetFilter("VERSION='2011' and P3A='3'");
    // A filter change resets the model once.
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(model.rowCount(), 4);
    t.Last();
    // currentModelRow follows the cursor, and Last is row 3 of the 4.
    EXPECT_EQ(model.currentModelRow(), 3);
    t.Edit();
    t.FieldByName("P3B")->SetAsString("F3");
    t.Post();
    EXPECT_GE(changed.count(), 1);
    // Column 4 is P3B.
    EXPECT_EQ(model.data(model.index(3, 4)).toString(), "F3");
    t.Close();
    // A closed data set shows no rows.
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(TableTest, FolderAndNameChangeOnlyWhileClosed)
{
    TTable t;
    open(t);
    // The trailing slash still names the current folder, so it counts as no change.
    t.SetDatabaseName(m_dir.path() + "/");  // the folder it has: no change, allowed while open
    // Differs from ADR.DBF only in case and is accepted while open.
    t.SetTableName("adr.dbf");
    EXPECT_TRUE(t.Active());
    EXPECT_THROW(t.SetDatabaseName(QDir::tempPath() + "/other"), EDatabaseError);
    EXPECT_THROW(t.SetTableName("nl.dbf"), EDatabaseError);
    EXPECT_THROW(t.SetExclusive(true), EDatabaseError);
}
