/*
 * Tests operations that rewrite a table's files: widening and adding columns, packing, adding and
 * dropping index tags, and replacing a table. It also tests how opens share or exclude one another
 * and how another program's appends come to light. The fixture writes IDs N5 down to N1 and
 * deletes the second row, so anything that packs leaves four rows. Rebuilds happen on exclusive
 * opens; child processes from startChild hold or append to the table from outside.
 */
#include "dbfchild.h"
#include "dbftestutil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace platform;
using namespace dbftest;

namespace {

class DbfRebuildTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return dir.filePath("NL.dbf"); }

    void SetUp() override
    {
        // One ID tag with no FOR clause and both flags false.
        auto t = DbfTable::create(file(),
                                  {dbfField("ID", DbfFieldType::Character, 10), dbfField("N", DbfFieldType::Numeric, 6, 1),
                                   dbfField("POZNAMKY", DbfFieldType::Memo)},
                                  {CodePage::Cp852, {{"ID", "ID", {}, false, false}}});
        // Row i holds ID N(6-i) and N i*1.5, so deleting row 2 removes N4 with 3.0.
        for (int i = 1; i <= 5; ++i)
            appendRow(t, {{"ID", QStringLiteral("N%1").arg(6 - i)}, {"N", i * 1.5}, {"POZNAMKY", QStringLiteral("poznámka %1").arg(i)}});
        t->setDeleted(2, true);
    }

    // Collects one column as text, record by record.
    static QStringList column(const DbfTable& t, const char* name)
    {
        QStringList out;
        for (int r = 1; r <= t.recordCount(); ++r)
            out.append(t.value(r, t.fieldIndex(QString::fromLatin1(name))).toString());
        return out;
    }
};

}  // namespace

TEST_F(DbfRebuildTest, WideningKeepsValuesAndTagsAndDropsDeletedRows)
{
    {
        auto t = DbfTable::open(file(), {.exclusive = true});
        // Widening rewrites the table and drops the deleted row, so N4 is gone after the reopen.
        t->restructureField(t->fieldIndex(u"ID"), {.width = 20});
        EXPECT_EQ(t->field(0).width, 20);
    }
    auto t = DbfTable::open(file());
    EXPECT_EQ(t->field(0).width, 20);
    EXPECT_EQ(column(*t, "ID"), (QStringList{"N5", "N3", "N2", "N1"}));
    EXPECT_EQ(column(*t, "N"), (QStringList{"1.5", "4.5", "6", "7.5"}));
    EXPECT_EQ(column(*t, "POZNAMKY"), (QStringList{"poznámka 1", "poznámka 3", "poznámka 4", "poznámka 5"}));
    // The ID tag sorts N1 to N5 ascending, which after packing are records 4, 3, 2, 1.
    EXPECT_EQ(tagOrder(t->tag(u"ID")), (QList<int>{4, 3, 2, 1}));
    // Twenty characters fill the widened column exactly.
    appendRow(t, {{"ID", QStringLiteral("a value of twenty ch")}});
    EXPECT_EQ(t->value(5, 0), QStringLiteral("a value of twenty ch"));
}

TEST_F(DbfRebuildTest, ColumnsAddedAtTheEndAndValuesThatCannotFitRefuseTheChange)
{
    {
        auto t = DbfTable::open(file(), {.exclusive = true});
        t->addField(dbfField("MARK", DbfFieldType::Logical));
        t->addField(dbfField("TEXT", DbfFieldType::Memo));
        // Column names clash regardless of case, so "mark" is refused next to MARK.
        EXPECT_THROW(t->addField(dbfField("mark", DbfFieldType::Logical)), DbfError);
        // 7.5 does not fit a numeric 2.1: nothing changes.
        EXPECT_THROW(t->restructureField(1, {.width = 2}), DbfError);
        EXPECT_EQ(t->field(1).width, 6);
        // "N5" does not fit one character; the blanks after it are no part of the text.
        EXPECT_THROW(t->restructureField(0, {.width = 1}), DbfError);
        EXPECT_EQ(t->field(0).width, 10);
        // Width 2 holds every remaining ID, N1 to N5.
        t->restructureField(0, {.width = 2});
    }
    auto t = DbfTable::open(file());
    EXPECT_EQ(t->fields().last().name, QStringLiteral("TEXT"));
    EXPECT_EQ(t->recordCount(), 4);  // the restructure packed the deleted row
    EXPECT_EQ(column(*t, "ID"), (QStringList{"N5", "N3", "N2", "N1"}));
    // A column added to existing rows reads as null.
    EXPECT_TRUE(t->value(1, t->fieldIndex(u"MARK")).isNull());
    EXPECT_EQ(t->value(2, t->fieldIndex(u"POZNAMKY")), QStringLiteral("poznámka 3"));
}

TEST_F(DbfRebuildTest, PackAndTagChanges)
{
    {
        auto t = DbfTable::open(file(), {.exclusive = true});
        t->pack();
        EXPECT_EQ(t->recordCount(), 4);
        // The lower-case "n" is stored as "N", which both the next line's clash and the later name
        // check rely on.
        t->addTag({"n", "str(N,6,1)+ID", {}, false, false});
        EXPECT_THROW(t->addTag({"N", "ID", {}, false, false}), DbfError);    // the name is taken
        EXPECT_THROW(t->addTag({"BAD", "NOPE+ID", {}, false, false}), DbfError);
        // Dropping "id" removes ID whatever the case, so dropping ID again finds nothing and
        // throws.
        t->dropTag(u"id");
        EXPECT_THROW(t->dropTag(u"ID"), DbfError);
    }
    auto t = DbfTable::open(file());
    EXPECT_EQ(t->recordCount(), 4);
    ASSERT_EQ(t->tagDefs().size(), 1);
    // The shared open is released before each exclusive open, which would otherwise be refused as
    // Busy.
    t.reset();
    // Every part of a definition survives the .mdx: FOR clause, uniqueness, direction.
    const DbfTagDef full{"FULL", "UPPER(ID)", "N > 2 .AND. .NOT. DELETED()", true, true};
    DbfTable::open(file(), {.exclusive = true})->addTag(full);
    t = DbfTable::open(file());
    ASSERT_EQ(t->tagDefs().size(), 2);
    EXPECT_EQ(t->tagDefs()[1], full);
    EXPECT_EQ(tagOrder(t->tag(u"FULL")), (QList<int>{2, 3, 4}));  // N1 N2 N3 downwards; N5 fails the clause
    t.reset();
    DbfTable::open(file(), {.exclusive = true})->dropTag(u"FULL");
    t = DbfTable::open(file());
    EXPECT_EQ(t->tagDefs()[0].name, QStringLiteral("N"));
    EXPECT_EQ(t->tagDefs()[0].expression, QStringLiteral("str(N,6,1)+ID"));
    // str(N,6,1) sorts 1.5, 4.5, 6.0, 7.5, which after the pack are records 1 to 4.
    EXPECT_EQ(tagOrder(t->tag(u"N")), (QList<int>{1, 2, 3, 4}));
    t.reset();
    {
        auto ex = DbfTable::open(file(), {.exclusive = true});
        ex->dropTag(u"N");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("NL.mdx")));  // the last tag takes the file with it
    EXPECT_TRUE(DbfTable::open(file())->tags().empty());
}

TEST_F(DbfRebuildTest, ExclusiveUseIsRefusedWhileAnotherHolderHasTheTable)
{
    {
        auto shared = DbfTable::open(file());
        try {
            DbfTable::open(file(), {.exclusive = true});
            FAIL() << "no error";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.kind(), DbfError::Kind::Busy);
        }
        EXPECT_THROW(shared->pack(), DbfError);  // a shared open cannot rebuild
    }
    // The hold child keeps the table open until its input closes; waiting for "ready" makes sure
    // the hold is in place before the checks.
    auto child = startChild("hold", file());
    ASSERT_EQ(waitForLine(*child, "ready"), QStringLiteral("ready"));
    EXPECT_THROW(DbfTable::open(file(), {.exclusive = true}), DbfError);
    EXPECT_NO_THROW(DbfTable::open(file()));  // several programs share a table
    // Closing the child's input ends its hold.
    child->closeWriteChannel();
    child->waitForFinished();
    EXPECT_NO_THROW(DbfTable::open(file(), {.exclusive = true})->pack());
}

TEST_F(DbfRebuildTest, AnotherProgramsAppendsAreSeenAfterARefresh)
{
    // The table returned by create is dropped at once, leaving only the open below.
    DbfTable::create(dir.filePath("NL_POL.dbf"), noteItemFields(), {CodePage::Cp852, noteItemTags()});
    auto t = DbfTable::open(dir.filePath("NL_POL.dbf"));
    appendRow(t, {{"ID", "P"}, {"POL", 1}});
    bool told = false;
    auto sub = t->subscribe([&](const DbfChange& c) { told = told || c.kind == DbfChange::Kind::Refreshed; });
    // The child appends three rows through its own open of the same file.
    auto child = startChild("append", t->fileName(), 3);
    ASSERT_EQ(waitForLine(*child, "done"), QStringLiteral("done"));
    child->waitForFinished();
    // Without a refresh, this handle still reports the count it last knew.
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_TRUE(t->refresh());
    EXPECT_TRUE(told);
    EXPECT_EQ(t->recordCount(), 4);
    EXPECT_EQ(t->value(4, t->fieldIndex(u"TEXT")), QStringLiteral("from the child"));
    // The child's three rows sort before "P" in the ID tag.
    EXPECT_EQ(tagOrder(t->tag(u"ID")), (QList<int>{2, 3, 4, 1}));
    // A second refresh finds nothing new and returns false.
    EXPECT_FALSE(t->refresh());
}

TEST_F(DbfRebuildTest, ATableIsReplacedOnlyWhenAskedAndWhenNobodyHoldsIt)
{
    const QList<DbfField> fields = {dbfField("X", DbfFieldType::Character, 3)};
    // Without replace, create refuses an existing file.
    EXPECT_THROW(DbfTable::create(file(), fields), DbfError);  // exists
    {
        auto child = startChild("hold", file());
        ASSERT_EQ(waitForLine(*child, "ready"), QStringLiteral("ready"));
        // Even with replace, a table that another process holds is not replaced.
        EXPECT_THROW(DbfTable::create(file(), fields, {.replace = true}), DbfError);
        child->closeWriteChannel();
        child->waitForFinished();
    }
    auto t = DbfTable::create(file(), fields, {.replace = true});
    EXPECT_EQ(t->recordCount(), 0);
    EXPECT_EQ(t->fieldCount(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("NL.dbt")));  // companions of the old table go with it
    EXPECT_FALSE(QFile::exists(dir.filePath("NL.mdx")));
}
