// Whole rows read into one reused list: columns whose bytes did not change keep their values, so
// every way a value can change under the list must still reach it.
#include "dbftestutil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace platform;
using namespace dbftest;

namespace {

class DbfRowsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // folder is reassigned for each case, and file() follows it, so every case builds fresh files.
    QString folder = dir.path();
    QString file() const { return folder + QStringLiteral("/rows.dbf"); }

    std::shared_ptr<DbfTable> makeTable()
    {
        auto t = DbfTable::create(file(),
                                  {dbfField("C", DbfFieldType::Character, 12), dbfField("N", DbfFieldType::Numeric, 7, 2),
                                   dbfField("L", DbfFieldType::Logical), dbfField("M", DbfFieldType::Memo),
                                   dbfField("B", DbfFieldType::Blob)},
                                  {CodePage::Utf8, {}});
        for (int i = 0; i < 2; ++i)  // two rows alike but for their memo pointers
            appendRow(t, {{"C", QStringLiteral("alpha")}, {"N", 1.5}, {"L", true}, {"M", "one"}, {"B", QByteArray("\x01")}});
        return t;
    }
};

// Another program's change to a file: rewritten bytes and a modification time of its own.
void rewriteFile(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Only the first occurrence is rewritten; for "alpha" that is record 1's C column, since the
    // header comes before the records.
    const qsizetype at = bytes.indexOf(from);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(f.seek(at));
    ASSERT_EQ(f.write(to), to.size());
    ASSERT_TRUE(f.flush());
    // The fixed time differs from the table's own last write, so the rewrite shows a modification
    // time the table did not produce.
    f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime);
}

void post(DbfTable& t, int recNo, const QString& column, const QVariant& value)
{
    // Posting goes through a whole-record read and write, not a single-value setter.
    DbfRecord r = t.readRecord(recNo);
    r.setValue(column, value);
    t.writeRecord(r);
}

}  // namespace

TEST_F(DbfRowsTest, AReusedRowNeverShowsAStaleValue)
{
    struct Case {
        const char* what;
        // Changes the table or the list after record 1 was read into it; the record to read next.
        std::function<int(std::shared_ptr<DbfTable>&, QVariantList&)> change;
        const char* column;
        QVariant expected;
    };
    // Each change returns the record to read next, and the named column must then hold the
    // expected value.
    const QList<Case> cases = {
        {"a post", [](auto& t, auto&) { post(*t, 1, "C", "beta"); return 1; }, "C", QStringLiteral("beta")},
        {"a post of a memo", [](auto& t, auto&) { post(*t, 1, "M", "two"); return 1; }, "M", QStringLiteral("two")},
        {"a post of a logical", [](auto& t, auto&) { post(*t, 1, "L", false); return 1; }, "L", QVariant(false)},
        {"a blanked number", [](auto& t, auto&) { post(*t, 1, "N", QVariant()); return 1; }, "N", QVariant()},
        {"an append by another cursor",
         [](auto& t, auto&) {
             appendRow(t, {{"C", "alpha"}, {"N", 2}, {"M", "three"}});
             // The new row is record 3, after the two from makeTable.
             return 3;
         },
         "M", QStringLiteral("three")},
        {"another program's change, refreshed",
         [this](auto& t, auto&) {
             rewriteFile(file(), "alpha", "gamma");
             EXPECT_TRUE(t->refresh());
             return 1;
         },
         "C", QStringLiteral("gamma")},
        {"a memo rewritten in its blocks by another program",
         [this](auto&, auto&) {
             // No refresh here: the next row read must still show the memo's new bytes.
             rewriteFile(folder + QStringLiteral("/rows.dbt"), "one", "six");
             return 1;
         },
         "M", QStringLiteral("six")},
        {"a value the caller changed in the list",
         [](auto&, QVariantList& row) {
             // Record 1's bytes are unchanged, so the row read must still overwrite what the
             // caller put in the list.
             row[0] = 42;
             return 1;
         },
         "C", QStringLiteral("alpha")},
        {"another table's row in the list",
         [this](auto&, QVariantList& row) {
             auto other = DbfTable::create(folder + QStringLiteral("/other.dbf"), {dbfField("C", DbfFieldType::Character, 12)});
             appendRow(other, {{"C", "other"}});
             // The list now holds one column from another table, and the next read must fill every
             // column of this one.
             other->readValues(1, row);
             return 1;
         },
         "C", QStringLiteral("alpha")},
        {"a column added",
         [this](auto& t, QVariantList& row) {
             // The shared table is closed first, because an exclusive open is refused while it is
             // held.
             t.reset();
             t = DbfTable::open(file(), {.exclusive = true});
             t->readValues(1, row);
             // The column is added after the list was filled, so the next read must grow the list
             // to the new field count.
             t->addField(dbfField("X", DbfFieldType::Character, 3));
             post(*t, 1, "X", "new");
             return 1;
         },
         "X", QStringLiteral("new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, named after its description.
        folder = dir.filePath(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        auto t = makeTable();
        QVariantList row;
        // Reading record 2 first leaves the list holding bytes that match record 1 except for the
        // memo pointers.
        t->readValues(2, row);
        t->readValues(1, row);  // record 1 over the same bytes of record 2: only its memos decoded
        const int recNo = c.change(t, row);
        t->readValues(recNo, row);
        const QVariantList& read = row;  // const reads keep the list shared with the table
        ASSERT_EQ(read.size(), t->fieldCount());
        EXPECT_EQ(read.at(t->fieldIndex(QString::fromLatin1(c.column))), c.expected);
        // Every column of the reused row must agree with a fresh single-value read.
        for (int f = 0; f < t->fieldCount(); ++f)
            EXPECT_EQ(read.at(f), t->value(recNo, f)) << "column " << f;
    }
}

TEST_F(DbfRowsTest, ValuesTheCallerKeepsOutliveTheRowsAfterThem)
{
    auto t = makeTable();
    post(*t, 2, "C", "beta");
    QVariantList row;
    t->readValues(1, row);
    // Copies taken out of the list must keep their values after the next readValues refills it.
    const QVariant kept = row.at(0);
    const QString keptText = row.at(3).toString();
    t->readValues(2, row);
    EXPECT_EQ(kept, QStringLiteral("alpha"));
    EXPECT_EQ(keptText, QStringLiteral("one"));
    // std::as_const reads the entry without detaching the list.
    EXPECT_EQ(std::as_const(row).at(0), QStringLiteral("beta"));
}
