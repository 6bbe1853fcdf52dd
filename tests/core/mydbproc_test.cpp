/*
 * Tests the dBASE helpers of core against the old-layout tables that SetUp writes into a fresh
 * temporary folder for each test. It covers column lookup by name, copying fields between tables
 * by name, building index tags with failures sent to a handler, rebuilding a missing production
 * index, and packing.
 */
#include "usertables.h"

#include "core/mydbproc.h"
#include "platform/db/tquery.h"
#include "platform/db/ttable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class DbProcTest : public ::testing::Test {
protected:
    void SetUp() override { usertables::makeOldLayout(m_dir.path()); }
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(DbProcTest, ColumnsByName)
{
    TQuery q;
    q.SetDatabaseName(m_dir.path());
    q.SetSQL("select * from NL_POL.dbf");
    q.Open();
    // The lookup trims the name and ignores case, so " nr " matches the NR column once it has been
    // added.
    EXPECT_FALSE(core::FieldExists(" nr ", q));
    q.SetSQL("alter table \"nl_pol.dbf\" add NR char(2)");
    q.ExecSQL();
    // The select runs again after the ALTER so that the open query sees the new column.
    q.SetSQL("select * from NL_POL.dbf");
    q.Open();
    EXPECT_TRUE(core::FieldExists(" nr ", q));
    EXPECT_EQ(core::FieldIndex("id", q), 0);
    EXPECT_EQ(core::FieldIndex("NOSUCH", q), -1);
}

TEST_F(DbProcTest, CopyMatchingFieldsConvertsByName)
{
    TTable source, target;
    source.SetDatabaseName(m_dir.path());
    source.SetTableName("nl.dbf");
    source.Open();
    target.SetDatabaseName(m_dir.path());
    target.SetTableName("nl_pol.dbf");
    target.Open();
    target.Append();
    core::CopyMatchingFields(source, target);  // ID and nothing else: ODESILATEL is not an item column
    target.Post();
    EXPECT_EQ(target.FieldByName("ID")->AsString(), "2024/001");
    EXPECT_TRUE(target.FieldByName("CISLO")->IsNull());
}

TEST_F(DbProcTest, AddDbfIndexBuildsTagsAndReportsFailures)
{
    // A field list separated by semicolons is stored as an expression joined with +. The return
    // value is 0 on success and -1 on failure.
    ASSERT_EQ(core::AddDbfIndex(path("NL_POL.dbf"), "CISLO", "CISLO;P3B", "", "", 8), 0);
    // When an expression is given, the tag stores that expression in upper case instead of the
    // field list.
    ASSERT_EQ(core::AddDbfIndex(path("chl_item.dbf"), "ID2", "ID", "str(ID,10)+str(ITEM,4)", "", 8), 0);
    {
        auto pol = DbfTable::open(path("NL_POL.dbf"));
        ASSERT_NE(pol->findTag(u"CISLO"), nullptr);
        EXPECT_EQ(pol->findTag(u"CISLO")->def().expression, "CISLO+P3B");
        auto items = DbfTable::open(path("chl_item.dbf"));
        EXPECT_EQ(items->findTag(u"ID2")->def().expression, "STR(ID,10)+STR(ITEM,4)");
    }

    QString reported;
    // The handler receives the table path and a message. It is set back to nullptr at the end so
    // later tests see no handler.
    core::SetIndexFailureHandler([&](const QString& table, const QString& message) { reported = table + ": " + message; });
    TTable holder;  // another holder of the file: the exclusive open is refused
    holder.SetDatabaseName(m_dir.path());
    holder.SetTableName("NL.dbf");
    holder.Open();
    EXPECT_EQ(core::AddDbfIndex(path("NL.dbf"), "ODES", "ODESILATEL", "", "", 8), -1);
    EXPECT_TRUE(reported.startsWith(path("NL.dbf") + ": ")) << reported.toStdString();
    // With holder still open, this call fails as the one before did.
    EXPECT_EQ(core::AddDbfIndex(path("NL.dbf"), "BAD", "", "NOSUCH+ID", "", 8), -1);
    core::SetIndexFailureHandler(nullptr);
}

TEST_F(DbProcTest, AddDbfIndexRepairsAMissingProductionIndex)
{
    // The index file may be named in either case, so both names are tried.
    ASSERT_TRUE(QFile::remove(path("NL.mdx")) || QFile::remove(path("NL.MDX")));
    TTable notes;
    notes.SetDatabaseName(m_dir.path());
    notes.SetTableName("NL.dbf");
    try {
        notes.Open();
        FAIL() << "opened without its index";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.message(), "Index does not exist.");
    }
    // Once AddDbfIndex has recreated the production index, the same TTable opens on the ID tag and
    // reaches the last record.
    ASSERT_EQ(core::AddDbfIndex(path("NL.dbf"), "ID", "ID", "", "", 8), 0);
    notes.SetIndexName("ID");
    notes.Open();
    notes.Last();
    EXPECT_EQ(notes.FieldByName("ID")->AsString(), "2024/003");
}

TEST_F(DbProcTest, PackTableDropsDeletedRecordsInItsFolder)
{
    const QString before = QDir::currentPath();
    // PackTable leaves the current folder at the table's folder, so the test restores the previous
    // folder afterwards.
    core::PackTable(path("NL.dbf"));
    EXPECT_EQ(QDir::currentPath(), QDir(m_dir.path()).canonicalPath());
    QDir::setCurrent(before);
    auto nl = DbfTable::open(path("NL.dbf"));
    EXPECT_EQ(nl->recordCount(), 2);
}
