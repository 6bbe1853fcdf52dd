/*
 * Tests Tdm::UpgradeUserTables against an older layout of the user dBase tables, and the
 * QueryValue and QueryRow helpers. The fixture gives each test a fresh temporary folder and points
 * the data module at it; usertables::makeOldLayout fills it with the old tables. Results are
 * checked in four ways: column by column through the column helper, by reading values back, by an
 * independent Python dbfread reader, and by a second run that must leave the folder unchanged. A
 * failing table stops the upgrade with a DbfError, and what was done before it stays.
 */
#include "usertables.h"

#include "core/dmvelmar.h"

#include "tests/support/testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Type and declared width of one column as read from the table header.
struct Column {
    DbfFieldType type;
    int width;
};

// Opens the table anew on each call and releases it on return. A missing column is reported as
// width -1 with type General.
Column column(const QString& folder, const QString& table, const QString& name)
{
    auto t = DbfTable::open(QDir(folder).filePath(table));
    const int i = t->fieldIndex(name);
    if (i < 0)
        return {DbfFieldType::General, -1};
    return {t->field(i).type, t->field(i).width};
}

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override { m_dm.setDatabaseDir(m_dir.path()); }
    QTemporaryDir m_dir;
    core::Tdm m_dm;
};

}  // namespace

TEST_F(UpgradeTest, BringsAnOldLayoutToTheCurrentOneAndThenChangesNothing)
{
    usertables::makeOldLayout(m_dir.path());
    m_dm.UpgradeUserTables();

    // Expected type and declared width after the upgrade; memo columns report width 10.
    struct Expected {
        const char* table;
        const char* column;
        DbfFieldType type;
        int width;
    } expected[] = {
        {"NL_POL.dbf", "NR", DbfFieldType::Character, 2},      {"NL_POL.dbf", "P15A", DbfFieldType::Character, 10},
        {"NL_POL.dbf", "TEXT", DbfFieldType::Memo, 10},        {"NL_POL.dbf", "TEXT_NAD", DbfFieldType::Character, 2},
        {"NL_POL.dbf", "TEXT_LANG", DbfFieldType::Character, 5}, {"NL_POL.dbf", "ID", DbfFieldType::Character, 20},
        {"NL_POL.dbf", "P3B", DbfFieldType::Character, 20},    {"NL_POL.dbf", "P5", DbfFieldType::Character, 50},
        {"chl.dbf", "PROT_ATT", DbfFieldType::Character, 20},
        {"chl.dbf", "DRIVER_SAY", DbfFieldType::Memo, 10},     {"chl.dbf", "ITEM11", DbfFieldType::Numeric, 8},
        {"chl.dbf", "ITEM12", DbfFieldType::Character, 200},   {"chl.dbf", "ITEM13", DbfFieldType::Numeric, 8},
        {"chl.dbf", "ITEM31", DbfFieldType::Numeric, 8},       {"chl.dbf", "ITEM39", DbfFieldType::Numeric, 8},
        {"chl.dbf", "LICPLATE", DbfFieldType::Character, 50},  {"chl.dbf", "TRA_DRI", DbfFieldType::Character, 70},
        {"chl_item.dbf", "POCET_N", DbfFieldType::Logical, 1}, {"NL.dbf", "ID", DbfFieldType::Character, 20},
        {"NL.dbf", "MARK", DbfFieldType::Logical, 1},          {"NL_ADRESY.dbf", "EMAIL", DbfFieldType::Character, 40},
        {"prot.dbf", "VERSION", DbfFieldType::Character, 4},   {"prot.dbf", "CHL_ID", DbfFieldType::Numeric, 8},
        {"nl_archiv.dbf", "DOPRAVCE2", DbfFieldType::Character, 10}, {"nl_archiv.dbf", "DOKLADY1", DbfFieldType::Memo, 10},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.table) + " " + e.column);
        const Column c = column(m_dir.path(), e.table, e.column);
        EXPECT_EQ(c.type, e.type);
        EXPECT_EQ(c.width, e.width);
    }

    // values kept, the deleted note dropped by the restructure of its ID
    auto nl = DbfTable::open(QDir(m_dir.path()).filePath("nl.dbf"));
    // Two records remain, and record numbers start at 1.
    ASSERT_EQ(nl->recordCount(), 2);
    EXPECT_EQ(nl->value(2, nl->fieldIndex(u"ID")).toString(), "2024/003");
    EXPECT_EQ(nl->value(2, nl->fieldIndex(u"ODESILATEL")).toInt(), 3);
    // Each handle is released before the next table is opened and before the second upgrade run.
    nl.reset();
    auto chl = DbfTable::open(QDir(m_dir.path()).filePath("chl.dbf"));
    EXPECT_EQ(chl->value(1, chl->fieldIndex(u"ITEM14")).toInt(), 7);
    EXPECT_EQ(chl->value(1, chl->fieldIndex(u"LICPLATE")).toString(), "1A2 3456");
    chl.reset();
    auto pol = DbfTable::open(QDir(m_dir.path()).filePath("NL_POL.dbf"));
    // The old 40-character value, padded with '+', survives the widening of P5 to 50.
    EXPECT_EQ(pol->value(1, pol->fieldIndex(u"P5")).toString(), QString("5.1+6.1+8").leftJustified(40, '+'));
    pol.reset();
    auto archive = DbfTable::open(QDir(m_dir.path()).filePath("nl_archiv.dbf"));
    // The upgrade appends PODLIMIT and then MARK as the last two columns, and adds an ID tag.
    EXPECT_EQ(archive->field(archive->fieldCount() - 1).name, "MARK");
    EXPECT_EQ(archive->field(archive->fieldCount() - 2).name, "PODLIMIT");
    EXPECT_NE(archive->findTag(u"ID"), nullptr);
    archive.reset();

    // another dBase reader sees the restructured and the created tables the same way
    const char* script = "import sys, dbfread\n"
                         "for name in sys.argv[1:]:\n"
                         "    t = dbfread.DBF(name, encoding='cp852')\n"
                         "    print(' '.join(f.name + str(f.length) for f in t.fields))\n"
                         "    print('|'.join(str(r['ID']) for r in t))\n";
    // Needs python3 with the dbfread module and reads with code page 852. Per table it prints one
    // line of name-plus-length pairs, then the IDs joined by '|'. nl_archiv holds no records, so
    // its second line is empty.
    const auto read = testutil::run("/usr/bin/python3", {"-c", script, QDir(m_dir.path()).filePath("NL.dbf"),
                                                QDir(m_dir.path()).filePath("nl_archiv.dbf")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out.toStdString(),
              "ID20 ODESILATEL8 MARK1\n2024/001|2024/003\n"
              "ID20 ODESILATEL8 PRIJEMCE8 NAKLADKA8 VYKLADKA8 DOPRAVCE18 DOPRAVCE210 D1_SPZ_TV10 D1_SPZ_N10 "
              "D1_SPZ_P10 D1_UHTV10 D1_UHN10 D1_UHP10 D2_SPZ_TV10 D2_SPZ_N10 D2_SPZ_P10 D2_UHTV10 D2_UHN10 D2_UHP10 "
              "POKYNY_PPN100 DOKLADY110 POZNAMKY10 PODLIMIT10 MARK1\n\n");

    // A second upgrade must write nothing, and both datasets it uses must be closed afterwards.
    const QStringList before = testutil::folderSnapshot(m_dir.path());
    m_dm.UpgradeUserTables();
    EXPECT_EQ(testutil::folderSnapshot(m_dir.path()), before);
    EXPECT_FALSE(m_dm.taDB.Active());
    EXPECT_FALSE(m_dm.qrAdd.Active());
}

TEST_F(UpgradeTest, WidthsAreTestedOnTheDeclaredWidth)
{
    // ITEM13 already 8 wide: the other ITEM columns stay as they are; a plate of 50 stays.
    usertables::makeOldLayout(m_dir.path(), 8, 50);
    {
        // The block scope closes the table before UpgradeUserTables opens it.
        auto chl = DbfTable::open(QDir(m_dir.path()).filePath("chl.dbf"), {true});
        chl->restructureField(chl->fieldIndex(u"ITEM14"), {{}, {}, 4, -1});
    }
    m_dm.UpgradeUserTables();
    // ITEM14 is not widened back, because the decision is based on ITEM13's declared width.
    EXPECT_EQ(column(m_dir.path(), "chl.dbf", "ITEM14").width, 4);
    EXPECT_EQ(column(m_dir.path(), "chl.dbf", "LICPLATE").width, 50);
}

TEST_F(UpgradeTest, AMissingUserTableStopsTheUpgrade)
{
    usertables::makeOldLayout(m_dir.path());
    // Only chl_item.dbf is removed; the NL_POL check below shows that tables handled before the
    // failure are upgraded.
    QFile::remove(QDir(m_dir.path()).filePath("chl_item.dbf"));
    EXPECT_THROW(m_dm.UpgradeUserTables(), DbfError);
    // what ran before the failure stays done
    EXPECT_EQ(column(m_dir.path(), "NL_POL.dbf", "NR").width, 2);
}

TEST_F(UpgradeTest, QueryValueAndQueryRow)
{
    usertables::makeOldLayout(m_dir.path());
    m_dm.taQuery.SetDatabaseName(m_dir.path());
    // QueryValue returns the first column of the first row, here the highest ID.
    EXPECT_EQ(m_dm.QueryValue("select ID, ODESILATEL from nl order by ID desc"), "2024/003");
    // A parameter value containing a quote is bound by name; no matching row gives an empty
    // string.
    EXPECT_EQ(m_dm.QueryValue("select ID from nl where ID=:id", {{"id", "it's"}}), "");
    QStringList values{"stale"};
    // QueryRow returns the number of columns, replaces any old content of values and fills it with
    // the row's texts.
    EXPECT_EQ(m_dm.QueryRow("select ID, ODESILATEL from nl where ODESILATEL=\"3\"", values), 2);
    EXPECT_EQ(values, QStringList({"2024/003", "3"}));
    // No row returns 0 and leaves the list empty.
    EXPECT_EQ(m_dm.QueryRow("select * from nl where 1=2", values), 0);
    EXPECT_TRUE(values.isEmpty());
    // A failing query throws DbfError and still leaves taQuery closed.
    EXPECT_THROW(m_dm.QueryValue("select * from nosuch"), DbfError);
    EXPECT_FALSE(m_dm.taQuery.Active());
}
