/*
 * Tests the cabinet archive code against outside tools and bad input. Archives written by
 * WriteCabinet must list and unpack byte for byte in cabextract. Archives made by gcab must list
 * through CabinetNames and unpack through ExtractCabinet. Damaged or missing files must raise
 * CabError, and ExtractCabinet's per-member check must stop at the first refusal. CabinetTest
 * gives each test its own temporary folder, with helpers to write, read and generate files there;
 * tests needing an outside tool skip when it is not installed.
 */
#include "platform/cab/cabinet.h"

#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class CabinetTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }
    // ASSERT_TRUE here leaves only this helper, so a failed open is reported but the calling test
    // continues.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& file) const
    {
        QFile f(file);
        // Returns an empty array for a file that cannot be opened, so a missing extracted file
        // compares unequal to a non-empty original.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Compressible and not: text repeated, then bytes of every value.
    QByteArray sample(int size) const
    {
        QByteArray bytes;
        // For i not divisible by 3 the text is added, otherwise one byte of i*37; i = 0, 3, 6 give
        // bytes 0, 111, 222, and since 111 is odd these run through all 256 values. sample(5) is
        // byte 0 followed by Benz.
        for (int i = 0; bytes.size() < size; ++i)
            bytes += i % 3 ? QByteArray("Benzín 1203 NL_POL ") : QByteArray(1, char(i * 37));
        return bytes.left(size);
    }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(CabinetTest, OurArchiveOpensInCabextractWithTheSameBytes)
{
    if (!testutil::haveProgram("cabextract"))
        GTEST_SKIP() << "cabextract is missing";
    write("a.dbf", sample(200000));
    write("b.dbt", sample(5));
    write("c.mdx", {});
    qint64 last = 0, total = 0;
    WriteCabinet(path("x.cab"), {{"NL.DBF", path("a.dbf")}, {"NL.DBT", path("b.dbt")}, {"nl.MDX", path("c.mdx")}},
                 [&](qint64 position, qint64 all) { last = position, total = all; });
    EXPECT_EQ(last, 3);
    EXPECT_EQ(total, 3);

    const auto list = testutil::run("cabextract", {"-l", path("x.cab")});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // Names are checked in their given case, including the mixed nl.MDX.
    for (const char* name : {"NL.DBF", "NL.DBT", "nl.MDX"})
        EXPECT_TRUE(list.out.contains(name)) << name;
    ASSERT_EQ(testutil::run("cabextract", {"-q", "-d", path("out"), path("x.cab")}).exitCode, 0);
    EXPECT_EQ(read(path("out/NL.DBF")), read(path("a.dbf")));
    EXPECT_EQ(read(path("out/NL.DBT")), read(path("b.dbt")));
    // The empty member is only checked for existence, since read gives empty bytes whether it
    // exists or not.
    EXPECT_TRUE(QFile::exists(path("out/nl.MDX")));
    // CabinetNames lists members in the order they were written.
    EXPECT_EQ(CabinetNames(path("x.cab")), QStringList({"NL.DBF", "NL.DBT", "nl.MDX"}));
}

TEST_F(CabinetTest, ArchiveOfTheGcabToolOpensHere)
{
    if (!testutil::haveProgram("gcab"))
        GTEST_SKIP() << "gcab is missing";
    QDir(m_dir.path()).mkdir("in");
    write("in/chl.DBF", sample(70000));
    write("in/zon.dbt", sample(300));
    // The -n flag stores the files without their in/ folder, which is why the names come back
    // bare.
    const auto made = testutil::run("gcab", {"-c", "-z", "-n", path("g.cab"), path("in/chl.DBF"), path("in/zon.dbt")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(CabinetNames(path("g.cab")), QStringList({"chl.DBF", "zon.dbt"}));
    QDir(m_dir.path()).mkdir("out");
    ExtractCabinet(path("g.cab"), path("out"));
    EXPECT_EQ(read(path("out/chl.DBF")), read(path("in/chl.DBF")));
    EXPECT_EQ(read(path("out/zon.dbt")), read(path("in/zon.dbt")));
}

TEST_F(CabinetTest, DamagedArchivesAreRefused)
{
    write("a.dbf", sample(300000));
    WriteCabinet(path("x.cab"), {{"NL.DBF", path("a.dbf")}});
    const QByteArray whole = read(path("x.cab"));
    QByteArray flipped = whole;
    // XOR with 0x55 changes the middle byte for certain, whatever it held.
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x55);
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut short", whole.left(whole.size() / 2)},
        {"no cabinet", QByteArray("MSCF but not really")},
        {"data damaged", flipped},
    };
    for (const auto& [what, bytes] : cases) {
        write("bad.cab", bytes);
        // The output folder is removed and remade for each case, so no file from an earlier case
        // lingers.
        QDir(path("out")).removeRecursively();
        QDir(m_dir.path()).mkdir("out");
        EXPECT_THROW(ExtractCabinet(path("bad.cab"), path("out")), CabError) << what;
    }
    // A missing archive and a missing input file also raise CabError.
    EXPECT_THROW(CabinetNames(path("missing.cab")), CabError);
    EXPECT_THROW(WriteCabinet(path("y.cab"), {{"NL.DBF", path("missing.dbf")}}), CabError);
}

TEST_F(CabinetTest, EachMemberIsCheckedBeforeItIsExtractedAndARefusalStopsTheRest)
{
    write("a", sample(100));
    WriteCabinet(path("x.cab"), {{"one", path("a")}, {"two", path("a")}, {"three", path("a")}});
    QDir(m_dir.path()).mkdir("out");
    QStringList seen;
    // The check receives each member's name, its zero-based position and the member count, and
    // returns false to refuse; here two is refused.
    const auto refuseTwo = [&](const QString& name, qint64 position, qint64 total) {
        seen << QStringLiteral("%1 %2/%3").arg(name).arg(position).arg(total);
        return name != "two";
    };
    try {
        ExtractCabinet(path("x.cab"), path("out"), refuseTwo);
        ADD_FAILURE() << "the refusal passed unnoticed";
    } catch (const CabError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("two")) << error.what();
    }
    // three is never offered and only one reaches the folder, so a refusal stops extraction before
    // the refused member is written.
    EXPECT_EQ(seen, QStringList({"one 0/3", "two 1/3"}));
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList({"one"}));
}
