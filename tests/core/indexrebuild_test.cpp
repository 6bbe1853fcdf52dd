/*
 * Tests core::RebuildIndexes, which rebuilds the .mdx tags of the user tables (and of the
 * reference tables too when allTables is true), calls a progress callback once per step and
 * returns the tables that failed. It also tests KeyOfFields and AddDbfIndex. The fixture creates
 * the user tables, appends four NL_POL items out of key order and two NL notes, and marks one note
 * deleted so the pack can be checked. Results are confirmed by tag expressions, by record counts
 * and by an external Perl reader of the rebuilt index.
 */
#include "core/indexrebuild.h"

#include "consignment/usertables.h"
#include "core/mydbproc.h"
#include "platform/db/ttable.h"
#include "tests/support/dbfixture.h"
#include "tests/support/sampledb.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class IndexRebuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        consignment::CreateUserTables(dir());
        auto items = DbfTable::open(path("NL_POL.dbf"));
        // Items of several notes out of key order; POL sorts as a number within its note.
        const std::pair<const char*, int> rows[] = {{"2024/002", 1}, {"2024/001", 10}, {"2024/001", 2}, {"2024/003", 1}};
        for (const auto& [id, pol] : rows) {
            DbfRecord r = items->blankRecord();
            r.setValue("ID", id);
            r.setValue("POL", pol);
            items->appendRecord(r);
        }
        auto notes = DbfTable::open(path("NL.dbf"));
        for (const char* id : {"2024/001", "2024/002"}) {
            DbfRecord r = notes->blankRecord();
            r.setValue("ID", id);
            notes->appendRecord(r);
        }
        notes->setDeleted(1, true);
    }
    QString dir() const { return m_dir.path() + "/"; }
    QString path(const QString& name) const { return dir() + name; }
    // Runs the rebuild on the fixture folder, returns the number of progress calls and passes the
    // failures out.
    int rebuild(bool allTables, QList<core::TIndexFailure>& failures)
    {
        int steps = 0;
        failures = core::RebuildIndexes(dir(), allTables, [&] { ++steps; });
        return steps;
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(IndexRebuildTest, DamagedAndMissingIndexesAreRebuiltAndTheNotesPacked)
{
    QFile damaged(path("NL_POL.mdx"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // Writes 1500 bytes of 0xFF from offset 520 into the NL_POL index, while the chl_item index is
    // removed altogether.
    damaged.seek(520);
    damaged.write(QByteArray(1500, '\xff'));
    damaged.close();
    ASSERT_TRUE(QFile::remove(path("chl_item.mdx")));

    QList<core::TIndexFailure> failures;
    EXPECT_EQ(rebuild(false, failures), core::ReindexStepCount(false));
    EXPECT_EQ(core::ReindexStepCount(false), 21);
    EXPECT_TRUE(failures.isEmpty()) << failures.value(0).table.toStdString() << failures.value(0).message.toStdString();

    auto items = DbfTable::open(path("NL_POL.dbf"));
    EXPECT_EQ(items->tag(u"ID").def().expression, "ID+STR(POL,8,0)");
    EXPECT_EQ(items->tag(u"CISLO").def().expression, "CISLO+NR");
    EXPECT_EQ(DbfTable::open(path("chl_item.dbf"))->tag(u"ID").def().expression, "STR(ID,10)+STR(ITEM,4)");
    // The rebuild also packs NL, so the deleted note is gone.
    EXPECT_EQ(DbfTable::open(path("NL.dbf"))->recordCount(), 1) << "the deleted note was not packed";

    // Another reader walks the rebuilt tag in our order.
    if (!testutil::haveProgram("perl"))
        GTEST_SKIP() << "perl is missing";
    // The handle is released before Perl opens the index file.
    items.reset();
    const auto r = testutil::run("perl", {"-e", R"(
use XBase::Index;
my $ix = XBase::Index->new($ARGV[0], tag => 'ID') or die XBase::Index->errstr;
$ix->prepare_select;
while (my ($key, $rec) = $ix->fetch) { print "$rec\n"; }
)", path("NL_POL.mdx")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // XBase::Index walks the ID tag in the order worked out at the fixture: records 3, 2, 1, 4.
    EXPECT_EQ(r.out, "3\n2\n1\n4\n");
}

TEST_F(IndexRebuildTest, TableThatFailsIsNamedOnceAndTheRestRebuilt)
{
    // Keeps NL_adresy.dbf open for the whole rebuild.
    TTable holder;  // a cursor still open: the exclusive open is refused
    holder.SetDatabaseName(dir());
    holder.SetTableName("NL_adresy.dbf");
    holder.Open();
    // The dropped ZON_ID tag must be recreated, which shows that the tables after the failure are
    // still rebuilt.
    DbfTable::open(path("zon_latky.dbf"), {.exclusive = true})->dropTag(u"ZON_ID");

    QList<core::TIndexFailure> failures;
    // The step count stays 21 even though one table fails.
    EXPECT_EQ(rebuild(false, failures), 21);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].table, "NL_adresy.dbf");
    EXPECT_FALSE(failures[0].message.isEmpty());
    holder.Close();
    EXPECT_NE(DbfTable::open(path("zon_latky.dbf"))->findTag(u"ZON_ID"), nullptr);
}

TEST(IndexRebuild, AllTablesRebuildTheReferenceTags)
{
    QTemporaryDir copy;
    const QDir sample(testutil::sampleDatabaseDir());
    for (const QString& file : sample.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(file), copy.filePath(file)));
    // Removing ADR.mdx forces its tags to be built anew; allTables adds 13 steps to the 21.
    QFile::remove(copy.filePath("ADR.mdx"));
    int steps = 0;
    const auto failures = core::RebuildIndexes(copy.path(), true, [&] { ++steps; });
    EXPECT_TRUE(failures.isEmpty()) << failures.value(0).table.toStdString() << failures.value(0).message.toStdString();
    EXPECT_EQ(steps, core::ReindexStepCount(true));
    EXPECT_EQ(steps, 21 + 13);
    auto adr = DbfTable::open(DbfTable::resolvePath(copy.filePath("ADR.dbf")));
    for (const char* tag : {"CISLO", "NAZEV_CZ", "NAZEV_FR", "P3A"})
        EXPECT_NE(adr->findTag(QString(tag)), nullptr) << tag;
    EXPECT_EQ(adr->tag(u"CISLO").def().expression, "VERSION+CISLO+NR");
}

TEST(IndexRebuild, KeyOfSeveralFieldsJoinsThemAsTexts)
{
    QTemporaryDir dir;
    dbfixture::makeTable(dir.path(), "t.dbf",
                         {dbfField("ID", DbfFieldType::Numeric, 10), dbfField("CISLO", DbfFieldType::Character, 4),
                          dbfField("PRICE", DbfFieldType::Numeric, 12, 3), dbfField("DATUM", DbfFieldType::Date)},
                         {}, {{5, "1203", 1.5, QDate(2024, 3, 9)}, {40, "1090", 2.0, QDate(2023, 1, 1)}});
    auto t = DbfTable::open(dir.filePath("t.dbf"));
    // Fields are separated by ';'. A character field enters as it is, a number as
    // STR(name,width,decimals) and a date as DTOS(name), joined with '+'. A single field stays
    // bare, and an unknown field throws DbfError.
    const std::pair<const char*, const char*> cases[] = {
        {"ID", "ID"},
        {"CISLO;NR", nullptr},  // a field that does not exist
        {"ID;CISLO", "STR(ID,10,0)+CISLO"},
        {"CISLO;PRICE;DATUM", "CISLO+STR(PRICE,12,3)+DTOS(DATUM)"},
    };
    for (const auto& [fields, key] : cases) {
        if (!key)
            EXPECT_THROW(core::KeyOfFields(*t, fields), DbfError) << fields;
        else
            EXPECT_EQ(core::KeyOfFields(*t, fields), key) << fields;
    }
    t.reset();
    // The key builds: a number and a date joined to a text, where "+" alone would refuse or add.
    ASSERT_EQ(core::AddDbfIndex(dir.filePath("t.dbf"), "ID", "ID;DATUM", "", "", 8), 0);
    auto built = DbfTable::open(dir.filePath("t.dbf"));
    EXPECT_EQ(built->tag(u"ID").recNoAt(0), 1);
}
