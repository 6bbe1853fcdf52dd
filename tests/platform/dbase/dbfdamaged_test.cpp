// Damaged or foreign files: a clear error naming the file, never a crash, never a write.
#include "dbffuzzinput.h"
#include "dbftestutil.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform;
using namespace dbftest;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class DbfDamagedTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString dbf() const { return dir.filePath("NL_POL.dbf"); }
    QString dbt() const { return dir.filePath("NL_POL.dbt"); }
    QString mdx() const { return dir.filePath("NL_POL.mdx"); }

    void SetUp() override
    {
        auto t = DbfTable::create(dbf(), noteItemFields(), {CodePage::Cp852, noteItemTags()});
        for (int i = 1; i <= 3; ++i)
            appendRow(t, {{"ID", QStringLiteral("N%1").arg(i)}, {"POL", i}, {"TEXT", QStringLiteral("memo %1").arg(i)}});
    }
};

}  // namespace

TEST_F(DbfDamagedTest, EachDamageGivesAnErrorNamingItsFileAndWritesNothing)
{
    const QByteArray goodDbf = readFile(dbf());
    const QByteArray goodDbt = readFile(dbt());
    const QByteArray goodMdx = readFile(mdx());
    // Header length and record length come from the table header the cases below patch, and both
    // feed the cut-off points of the truncation cases.
    const quint16 headerLength = qFromLittleEndian<quint16>(goodDbf.constData() + 8);
    const quint16 recordLength = qFromLittleEndian<quint16>(goodDbf.constData() + 10);
    // Overwrites with.size() bytes of a copy at the given offset, so the patched file keeps its
    // length.
    auto patched = [](QByteArray b, int at, QByteArray with) { return b.replace(at, with.size(), with); };
    auto le16 = [](int v) { QByteArray b(2, '\0'); qToLittleEndian<quint16>(quint16(v), b.data()); return b; };
    auto le32 = [](int v) { QByteArray b(4, '\0'); qToLittleEndian<quint32>(quint32(v), b.data()); return b; };
    struct Case {
        const char* what;
        QByteArray dbf, dbt, mdx;
        QString file;  // the file the error must name
    };
    // Each case spoils one of the three files and leaves the other two as created, so the error
    // must name exactly the spoiled file. For example, "records cut short" keeps the header plus
    // two records while the header still counts three. In the last case, the 32-bit value at 544
    // is taken as a block number, and times 512 plus 24 gives the place where key text naming an
    // absent column is written.
    const Case cases[] = {
        {"foreign version byte", patched(goodDbf, 0, "\x30"), goodDbt, goodMdx, dbf()},
        {"header cut short", goodDbf.left(40), goodDbt, goodMdx, dbf()},
        {"records cut short", goodDbf.left(headerLength + recordLength * 2), goodDbt, goodMdx, dbf()},
        {"record count past the end", patched(goodDbf, 4, le32(1000)), goodDbt, goodMdx, dbf()},
        {"wrong record length", patched(goodDbf, 10, le16(recordLength + 3)), goodDbt, goodMdx, dbf()},
        {"unknown column type", patched(goodDbf, 32 + 11, "X"), goodDbt, goodMdx, dbf()},
        {"unknown language driver", patched(goodDbf, 29, "\x7F"), goodDbt, goodMdx, dbf()},
        {"memo header cut short", goodDbf, goodDbt.left(10), goodMdx, dbt()},
        {"index garbage", goodDbf, goodDbt, QByteArray(3000, '\x55'), mdx()},
        {"index cut short", goodDbf, goodDbt, goodMdx.left(1000), mdx()},
        {"tag header outside the index", goodDbf, goodDbt, patched(goodMdx, 544, le32(100000)), mdx()},
        {"tag on a column the table lacks", goodDbf, goodDbt,
         patched(goodMdx, qFromLittleEndian<quint32>(goodMdx.constData() + 544) * 512 + 24, QByteArray("NOPE+ID\0", 8)), mdx()},
    };
    // All three files are rewritten each round, so a case starts from its own bytes and not from
    // the previous case's.
    for (const auto& c : cases) {
        writeFile(dbf(), c.dbf);
        writeFile(dbt(), c.dbt);
        writeFile(mdx(), c.mdx);
        // The snapshot is taken after the files are written, so any difference can only come from
        // the failed open.
        const QStringList before = testutil::folderSnapshot(dir.path());
        try {
            // Reaching the next line means the damaged bytes were accepted.
            DbfTable::open(dbf());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.fileName(), c.file) << c.what << ": " << e.what();
            EXPECT_EQ(e.kind(), DbfError::Kind::Damaged) << c.what << ": " << e.what();
        }
        EXPECT_EQ(testutil::folderSnapshot(dir.path()), before) << c.what;
    }
}

TEST_F(DbfDamagedTest, ABrokenMemoPointerSpoilsOnlyItsValue)
{
    const QByteArray good = readFile(dbf());
    const int headerLength = qFromLittleEndian<quint16>(good.constData() + 8);
    const int recordLength = qFromLittleEndian<quint16>(good.constData() + 10);
    QByteArray bad = good;
    auto t0 = DbfTable::open(dbf());
    // Record 2 starts one record length after the header, and the column's offset within the
    // record locates its memo pointer.
    const int memoAt = headerLength + recordLength + t0->field(t0->fieldIndex(u"TEXT")).offset;
    // The table is closed before its file is rewritten, so the next open reads the patched bytes.
    t0.reset();
    // Ten bytes are replaced, matching the width the test gives the pointer.
    bad.replace(memoAt, 10, "      9999");  // record 2's memo pointer, far past the memo file
    writeFile(dbf(), bad);
    const QStringList before = testutil::folderSnapshot(dir.path());
    {
        auto t = DbfTable::open(dbf());
        const int text = t->fieldIndex(u"TEXT");
        // Record 1 still reads: the bad pointer only matters when record 2's memo is asked for.
        EXPECT_EQ(t->value(1, text), QStringLiteral("memo 1"));
        try {
            t->value(2, text);
            ADD_FAILURE() << "no error";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.fileName(), dbt());
            EXPECT_EQ(e.kind(), DbfError::Kind::Damaged);
        }
        // The spoiled memo leaves the other columns of its record readable.
        EXPECT_EQ(t->value(2, t->fieldIndex(u"ID")), QStringLiteral("N2"));
    }
    EXPECT_EQ(testutil::folderSnapshot(dir.path()), before);
}

// The readers under a bounded run of mutated inputs; the libFuzzer target feeds the same entry.
TEST_F(DbfDamagedTest, MutatedFilesNeverCrashTheReaders)
{
    // One seed carries all three files, the other only the .dbf, so runFuzzInput also runs with
    // the companions absent.
    const QList<QByteArray> seeds = {packFuzzInput(readFile(dbf()), readFile(dbt()), readFile(mdx())),
                                     packFuzzInput(readFile(dbf()), {}, {})};
    QTemporaryDir scratch;
    // A fixed seed gives the same 1500 inputs on every run, so a crash reproduces.
    std::mt19937 random(20111);
    for (int i = 0; i < 1500; ++i) {
        QByteArray input = seeds[i % seeds.size()];
        const int edits = 1 + int(random() % 8);
        // Checking for emptiness guards the modulo by input.size(): a truncation at 0 empties the
        // input.
        for (int e = 0; e < edits && !input.isEmpty(); ++e) {
            const qsizetype at = qsizetype(random() % quint32(input.size()));
            // The five edits are: flip one bit, set a random byte, truncate, insert a random byte,
            // or set one byte from a small fixed set.
            switch (random() % 5) {
            case 0: input[at] = char(input[at] ^ (1 << (random() % 8))); break;
            case 1: input[at] = char(random()); break;
            case 2: input.truncate(at); break;
            case 3: input.insert(at, char(random())); break;
            case 4: input[at] = "\x00\xFF\x0D\x1A*0 "[random() % 7]; break;
            }
        }
        // runFuzzInput swallows DbfError, so only a crash or another exception, such as its
        // logic_error on a row mismatch, fails this test.
        runFuzzInput(input, scratch.path());
    }
}
