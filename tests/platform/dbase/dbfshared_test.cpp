// Several programs on one shared table: no row the engine reported written is lost, changes of any
// size are seen, a failed append leaves nothing behind, and the .mdx catches up with the table.
#include "dbfchild.h"
#include "dbftestutil.h"

#include "tests/support/dbfread.h"
#include "tests/support/testutil.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;
using namespace dbftest;

namespace {

bool haveOutsideReaders()
{
    return testutil::run("/usr/bin/python3", {"-c", "import dbfread"}).exitCode == 0
           && testutil::run("perl", {"-MXBase::Index", "-e", "1"}).exitCode == 0;
}

// Record numbers in the order of an .mdx tag, as Perl's XBase walks it.
QList<int> xbaseWalk(const QString& mdx, const QString& tag)
{
    const auto r = testutil::run("perl", {"-e", R"(
use XBase::Index;
my $ix = XBase::Index->new($ARGV[0], tag => $ARGV[1]) or die XBase::Index->errstr;
$ix->prepare_select;
while (my ($key, $rec) = $ix->fetch) { print "$rec\n"; }
)", mdx, tag});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<int> out;
    for (const QByteArray& line : r.out.split('\n'))
        if (!line.isEmpty())
            out.append(line.toInt());
    return out;
}

// A lower size limit for this process while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

}  // namespace

// Writers append, edit and delete while a reader scans and writers are killed; dbfread must find
// every acknowledged row once, and XBase the .mdx in the table's order.
TEST(DbfShared, WritersLoseNoAcknowledgedRow)
{
    if (!haveOutsideReaders())
        GTEST_SKIP() << "python3-dbfread or Perl XBase is missing";
    const struct {
        const char* writers;
        const char* seconds;
        const char* kills;
    } runs[] = {{"2", "2", "0"}, {"4", "3", "3"}};
    for (const auto& run : runs) {
        QTemporaryDir dir;
        const auto r = testutil::run(testutil::binPath("dbfstress"), {"run", dir.path(), run.writers, run.seconds, run.kills});
        EXPECT_EQ(r.exitCode, 0) << run.writers << " writers, " << run.kills << " kills:\n" << r.out.toStdString();
    }
}

// Another program rewrites a row with a text of the same length within one tick of the clock.
TEST(DbfShared, ASameSizeRewriteIsSeenByARefresh)
{
    QTemporaryDir dir;
    auto t = DbfTable::create(dir.filePath("NL_POL.dbf"), noteItemFields(), {CodePage::Cp852, noteItemTags()});
    appendRow(t, {{"ID", "N-1"}, {"POL", 1}, {"CISLO", "1203"}});
    const QByteArray native = QFile::encodeName(t->fileName());
    struct stat before {};
    ASSERT_EQ(::stat(native.constData(), &before), 0);
    auto child = startChild("rewrite", t->fileName(), 1202);
    ASSERT_EQ(waitForLine(*child, "done"), QStringLiteral("done"));
    child->waitForFinished();
    // A file system whose clock ticks coarsely: size and time as they were.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
    EXPECT_TRUE(t->refresh());
    EXPECT_EQ(t->value(1, t->fieldIndex(u"CISLO")), QStringLiteral("1202"));
    const DbfTag& cislo = t->tag(u"CISLO");
    DbfRecord key = t->blankRecord();
    key.setValue("CISLO", "1202");
    EXPECT_EQ(cislo.seekExact(cislo.keyFor(key)), 0);  // the in-memory keys follow
}

// A size limit (the stand-in for a full file system, which this sandbox cannot mount) ends an
// append with a clear error; the file is as it was before it, and earlier rows stay.
TEST(DbfShared, AFailedAppendLeavesNoTornRow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("NL_POL.dbf");
    auto t = DbfTable::create(file, noteItemFields(), {CodePage::Cp852, noteItemTags()});
    for (int i = 1; i <= 3; ++i)
        appendRow(t, {{"ID", QStringLiteral("N-%1").arg(i)}, {"POL", i}, {"CISLO", "1203"}});
    t->flush();
    const qint64 recordLength = 1 + 20 + 8 + 4 + 2 + 100 + 12 + 1 + 10;
    int written = 3;
    {
        FileSizeLimit limit(rlim_t(QFileInfo(file).size() + recordLength * 5 / 2));
        try {
            for (;; ++written)
                appendRow(t, {{"ID", QStringLiteral("N-%1").arg(written + 1)}, {"POL", written + 1}});
        } catch (const DbfError& e) {
            EXPECT_EQ(e.kind(), DbfError::Kind::Io);
            EXPECT_TRUE(e.text().contains("File too large")) << e.text().toStdString();
        }
        EXPECT_EQ(written, 5);
        EXPECT_EQ(t->recordCount(), 5);
        // The .mdx is larger than the limit: flush says so instead of keeping quiet.
        EXPECT_THROW(t->flush(), DbfError);
    }
    EXPECT_EQ(QFileInfo(file).size(), 32 + 32 * 8 + 1 + 5 * recordLength + 1);
    const QStringList rows = testutil::dbfreadRows(file, {"ID"});
    EXPECT_EQ(rows, (QStringList{"N-1", "N-2", "N-3", "N-4", "N-5"}));
    appendRow(t, {{"ID", "N-6"}, {"POL", 6}});  // the limit gone, appends go on where they were
    t.reset();
    EXPECT_EQ(DbfTable::open(file)->recordCount(), 6);
}

// A program killed between writing a record and raising the count left the record past it.
TEST(DbfShared, ARowPastTheCountIsRemovedAtOpen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("NL_POL.dbf");
    QByteArray before;
    {
        auto t = DbfTable::create(file, noteItemFields(), {CodePage::Cp852, {}});
        appendRow(t, {{"ID", "kept"}});
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        before = f.readAll();
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(before.size() - 1);
    f.write(QByteArray(" torn").leftJustified(int(before.size() - 32 - 32 * 8 - 1 - 1), ' ') + "\x1A");
    f.close();
    auto t = DbfTable::open(file);
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_EQ(QFileInfo(file).size(), before.size());
    EXPECT_EQ(testutil::dbfreadRows(file, {"ID"}), QStringList{"kept"});
}

// A writer killed before it wrote the .mdx: the next open notices, and the .mdx catches up at once
// when the table is held exclusively, else at the opener's close.
TEST(DbfShared, AnMdxBehindItsTableIsRewritten)
{
    if (!haveOutsideReaders())
        GTEST_SKIP() << "python3-dbfread or Perl XBase is missing";
    QTemporaryDir dir;
    const QString file = dir.filePath("NL_POL.dbf");
    const QString mdx = dir.filePath("NL_POL.mdx");
    auto readAll = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    auto writeAll = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    appendRow(DbfTable::create(file, noteItemFields(), {CodePage::Cp852, noteItemTags()}), {{"ID", "B"}});
    const QByteArray oneKey = readAll(mdx);
    appendRow(DbfTable::open(file), {{"ID", "A"}});
    ASSERT_EQ(xbaseWalk(mdx, "ID"), (QList<int>{2, 1}));

    for (const bool exclusive : {true, false}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "shared");
        writeAll(mdx, oneKey);
        auto t = DbfTable::open(file, {.exclusive = exclusive});
        const QList<int> expected = exclusive ? QList<int>{2, 1} : QList<int>{1};
        EXPECT_EQ(xbaseWalk(mdx, "ID"), expected);
        t.reset();
        EXPECT_EQ(xbaseWalk(mdx, "ID"), (QList<int>{2, 1}));
    }
}
