/*
 * Tests backing up the user tables into a cabinet archive and restoring them, in a temporary
 * folder. The fixture builds the tables with userdata, records all their rows and names the
 * archive after a date. Its restore() helper turns a TUserDataError into its key, or "" on
 * success, and counts the calls of the close callback. The cases cover a full round trip and an
 * archive holding only some tables. They also check each refusal reason leaving the folder exactly
 * as it was without closing the tables, a table held open by another process, and a simulated full
 * disk run in a helper process.
 */
#include "mainwindow/userbackup.h"

#include "platform/cab/cabinet.h"
#include "platform/dbase/dbftable.h"
#include "tests/support/testutil.h"
#include "userdata.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class UserBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        userdata::makeUserTables(db());
        m_rows = userdata::readAllRows(db());
        // The archive name is "zal" followed by the digits of the date and ".cab".
        m_archive = QDir(m_out.path()).filePath(BackupArchiveName(QDate(2011, 12, 5)));
    }
    QString db() const { return m_db.path() + "/"; }
    QString out(const QString& name) const { return QDir(m_out.path()).filePath(name); }
    QStringList snapshot() const { return testutil::folderSnapshot(m_db.path()); }
    // The key of the reason the restore gave, or "" when it went through.
    QString restore(const QString& archive)
    {
        try {
            // The callback closes the open tables. Counting its calls shows whether the restore
            // got past its checks.
            RestoreUserTables(db(), archive, [this] { ++m_closed; });
            return {};
        } catch (const TUserDataError& error) {
            return error.key();
        }
    }
    void truncate(const QString& file, qint64 size) { ASSERT_TRUE(QFile::resize(file, size)); }

    QTemporaryDir m_db, m_out;
    QStringList m_rows;
    QString m_archive;
    int m_closed = 0;
};

}  // namespace

TEST_F(UserBackupTest, RoundTripBringsBackExactlyTheBackedUpRows)
{
    EXPECT_EQ(QFileInfo(m_archive).fileName(), "zal20111205.cab");
    BackupUserTables(db(), m_archive);
    // Listing the archive needs an external extractor, so that part runs only when one is
    // installed. Table files keep their stored names, and "psc" must not be among them.
    if (testutil::haveProgram("cabextract")) {
        const auto list = testutil::run("cabextract", {"-l", m_archive});
        ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
        for (const char* name : {"NL.DBF", "NL.DBT", "NL_POL.MDX", "nlpoditems.DBT", "prot_values.dbt", "zon_latky.mdx"})
            EXPECT_TRUE(list.out.contains(name)) << name;
        EXPECT_FALSE(list.out.contains("psc")) << "not a backed-up table";
    }

    // The user goes on working: rows changed, deleted and added, a table lost.
    {
        // Kept inside a block so the table is closed before files are removed and the rows are
        // read back.
        auto items = platform::DbfTable::open(db() + "NL_POL.dbf");
        platform::DbfRecord item = items->readRecord(1);
        item.setValue("NAZEV", "JINÝ");
        items->writeRecord(item);
        items->setDeleted(2, true);
        platform::DbfRecord added = items->blankRecord();
        items->appendRecord(added);
    }
    for (const char* file : {"zon.dbf", "zon.mdx", "zon.dbt"})
        QFile::remove(db() + file);
    // Makes sure the folder really changed, otherwise the round trip would prove nothing.
    ASSERT_NE(userdata::readAllRows(db()), m_rows);

    EXPECT_EQ(restore(m_archive), "");
    EXPECT_EQ(m_closed, 1);
    EXPECT_EQ(userdata::readAllRows(db()), m_rows);
    // No subfolder, hidden or not, remains after the restore.
    EXPECT_EQ(QDir(db()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList()) << "left behind";
    // The tags came back with their tables.
    EXPECT_NO_THROW(platform::DbfTable::open(db() + "NL_POL.dbf")->tag(u"CISLO"));
}

TEST_F(UserBackupTest, ArchiveOfTheNoteFilesLeavesTheModuleTablesAlone)
{
    // The archive holds only the three note files. The restore replaces those and leaves the other
    // tables as they were, including the missing chl.dbf.
    platform::WriteCabinet(out("nl.cab"), {{"NL.DBF", db() + "NL.dbf"}, {"NL.DBT", db() + "NL.dbt"}, {"NL.MDX", db() + "NL.mdx"}});
    QFile::remove(db() + "chl.dbf");
    const QStringList before = snapshot();
    EXPECT_EQ(restore(out("nl.cab")), "");
    EXPECT_EQ(snapshot().filter("chl"), before.filter("chl"));
    EXPECT_FALSE(QFile::exists(db() + "chl.dbf"));
}

TEST_F(UserBackupTest, RefusedArchivesLeaveTheTablesAsTheyWere)
{
    BackupUserTables(db(), m_archive);
    QFile::copy(m_archive, out("cut.cab"));
    // Half an archive, so that extraction fails part way.
    truncate(out("cut.cab"), QFileInfo(m_archive).size() / 2);
    QFile damaged(out("NL.DBF"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Eight fixed bytes and 100 filler bytes, stored as NL.DBF, so the restore must reject the
    // table as damaged.
    damaged.write(QByteArray("\x03\x7c\x01\x01\xff\xff\x00\x00", 8) + QByteArray(100, 'x'));
    damaged.close();
    platform::WriteCabinet(out("dotdot.cab"), {{"../NL.DBF", db() + "NL.dbf"}});
    platform::WriteCabinet(out("absolute.cab"), {{db() + "NL.DBF", db() + "NL.dbf"}});
    platform::WriteCabinet(out("unlisted.cab"), {{"psc.dbf", db() + "psc.dbf"}});
    platform::WriteCabinet(out("twice.cab"), {{"NL.DBF", db() + "NL.dbf"}, {"nl.dbf", db() + "NL.dbf"}});
    platform::WriteCabinet(out("damaged.cab"), {{"NL.DBF", out("NL.DBF")}, {"NL.DBT", db() + "NL.dbt"}});
    platform::WriteCabinet(out("nomemo.cab"), {{"NL.DBF", db() + "NL.dbf"}});
    // Names climbing out of the folder, absolute names, names outside the user tables, and the
    // same name twice in another case all give SBadName. An unreadable table, or a table without
    // its memo file, gives SDamagedTable.
    const std::pair<const char*, const char*> cases[] = {
        {"dotdot.cab", "SBadName"},   {"absolute.cab", "SBadName"},      {"unlisted.cab", "SBadName"},
        {"twice.cab", "SBadName"},    {"damaged.cab", "SDamagedTable"}, {"nomemo.cab", "SDamagedTable"},
        {"cut.cab", "SExtractFailed"}, {"missing.cab", "SArchiveUnreadable"},
    };
    // One snapshot is taken before all cases, and every refusal must leave the folder identical to
    // it.
    const QStringList before = snapshot();
    for (const auto& [archive, reason] : cases) {
        EXPECT_EQ(restore(out(archive)), reason) << archive;
        EXPECT_EQ(snapshot(), before) << archive;
    }
    EXPECT_EQ(m_closed, 0) << "the tables were closed for an archive that was refused";
}

TEST_F(UserBackupTest, TableHeldByAnotherProgramStopsTheRestore)
{
    BackupUserTables(db(), m_archive);
    const QStringList before = snapshot();
    QProcess holder;
    // A helper process opens the table and holds it until its input is closed. Waiting for its
    // first output makes sure the table is held before the restore runs.
    holder.start(testutil::binPath("userdata"), {"hold", db() + "NL_POL.dbf"});
    ASSERT_TRUE(holder.waitForReadyRead(20000)) << holder.readAllStandardError().toStdString();
    EXPECT_EQ(restore(m_archive), "STableInUse");
    EXPECT_EQ(snapshot(), before);
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(20000));
    EXPECT_EQ(restore(m_archive), "");
}

TEST_F(UserBackupTest, FullDiskStopsBackupAndRestore)
{
    BackupUserTables(db(), m_archive);
    const QByteArray archive = [&] {
        QFile f(m_archive);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QStringList before = snapshot();
    // Files may grow to 1 KiB only: every index file is larger.
    const auto restored = testutil::run(testutil::binPath("userdata"), {"restore", db(), m_archive, "1024"});
    EXPECT_EQ(restored.exitCode, 1) << restored.err.toStdString();
    EXPECT_EQ(restored.out.trimmed(), "SExtractFailed");
    EXPECT_EQ(snapshot(), before);

    // A backup that cannot be written whole keeps the archive it would have replaced.
    const auto backedUp = testutil::run(testutil::binPath("userdata"), {"backup", db(), m_archive, "1024"});
    EXPECT_EQ(backedUp.exitCode, 1) << backedUp.err.toStdString();
    EXPECT_EQ(backedUp.out.trimmed(), "SBackupFailed");
    QFile kept(m_archive);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), archive);
    // Only the earlier archive is in the output folder, so the failed backup left no stray file.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"zal20111205.cab"}));
}
