/*
 * Tests how TdmNL opens, refreshes and closes the user tables in a temporary database folder.
 * SetUp points the run state at that folder and copies the LANG and adr tables from the sample
 * database. createUserTables creates the user tables and can drop the ID tag of one, so that
 * opening meets a missing index. A callback set with SetReindex counts rebuilds, showing that
 * opening retries once after a rebuild and gives up when the rebuild fails or the table itself is
 * missing.
 */
#include "consignment/dmnl.h"
#include "consignment/usertables.h"

#include "core/config.h"
#include "core/mydbproc.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/dbase/dbftable.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DmNLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::InitSpecialFolders();
        core::Run().DatabaseDir = m_dir.path() + "/";
        core::Run().RegVersionIndex = 3;
        const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
        for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
            QFile::copy(sample + "/" + name, core::Run().DatabaseDir + name);
    }

    // Every user table, one of them without the tag the records module selects.
    void createUserTables(const QString& withoutTag = {})
    {
        consignment::CreateUserTables(core::Run().DatabaseDir);
        if (!withoutTag.isEmpty())
            platform::DbfTable::open(core::Run().DatabaseDir + withoutTag, {true})->dropTag(u"ID");
    }

    QTemporaryDir m_dir;
    consignment::TdmNL dm;
};

}  // namespace

TEST_F(DmNLTest, OpensEveryUserTableWithTheYearFilter)
{
    createUserTables();
    EXPECT_TRUE(dm.OpenTables());
    EXPECT_TRUE(dm.Opened);
    for (platform::TTable* table : {&dm.taNLSeznam, &dm.taPSC, &dm.taProtValues, &dm.taZONItems, &dm.taLang})
        EXPECT_TRUE(table->Active()) << table->objectName().toStdString();
    EXPECT_EQ(dm.taADR.Filter(), "VERSION=2009");
    EXPECT_EQ(dm.taADR.FieldByName("VERSION")->AsString(), "2009");
    dm.RefreshTables();
    dm.FlushTables();
    // Every cursor lets go of its table, the second one on the notes and the archive among them,
    // so that a rebuild or restore can take them exclusive.
    for (platform::TTable* table : {&dm.taOprava, &dm.taArchiv}) {
        table->SetDatabaseName(core::Run().DatabaseDir);
        table->Open();
    }
    dm.CloseTables();
    EXPECT_FALSE(dm.Opened);
    EXPECT_FALSE(dm.taNLSeznam.Active());
    // The language table stays open after CloseTables, unlike the user tables.
    EXPECT_TRUE(dm.taLang.Active());
    for (const char* file : {"NL.dbf", "nl_archiv.dbf"})
        EXPECT_NO_THROW(platform::DbfTable::open(core::Run().DatabaseDir + file, {.exclusive = true})) << file;
}

TEST_F(DmNLTest, MissingIndexIsRebuiltOnceAndOpeningRetried)
{
    createUserTables("chl.dbf");
    int rebuilds = 0;
    dm.SetReindex([&](bool allTables) {
        ++rebuilds;
        EXPECT_FALSE(allTables);
        return core::AddDbfIndex(core::Run().DatabaseDir + "chl.dbf", "ID", "ID", {}, {}, 8) == 0;
    });
    EXPECT_TRUE(dm.OpenTables());
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(dm.taChL.Active());
}

TEST_F(DmNLTest, AnIndexTheRebuildCannotRepairEndsAfterOneRetry)
{
    createUserTables("zon.dbf");
    int rebuilds = 0;
    // The rebuild reports failure, so after one attempt the second open failure is thrown and
    // Opened stays false.
    dm.SetReindex([&](bool) { return ++rebuilds, false; });
    EXPECT_THROW(dm.OpenTables(), std::exception);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(dm.Opened);
}

TEST_F(DmNLTest, MissingTableIsNotAnIndexFault)
{
    int rebuilds = 0;
    dm.SetReindex([&](bool) { return ++rebuilds, true; });
    EXPECT_THROW(dm.OpenTables(), std::exception);
    // No user table was created, so opening fails without calling the reindex callback.
    EXPECT_EQ(rebuilds, 0);
}
