/*
 * Tests CreateUserTables, which makes the empty user tables of a database folder, against what
 * other parts read from them. UserTablesTest points the run state at a temporary folder holding
 * copies of the sample LANG and adr files and restores the old folder afterwards; exec runs
 * parametrised SQL there. The checks compare the layouts dbfread reports, open every index tag,
 * run the table upgrade and the backup lists against the new folder, and print both report kinds
 * from a note stored through SQL.
 */
#include "consignment/nltisk.h"
#include "consignment/notetablesource.h"
#include "consignment/qrcmr2012.h"
#include "consignment/usertables.h"

#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/db/tquery.h"
#include "platform/dbase/dbftable.h"
#include "tests/consignment/notefixture.h"
#include "tests/support/dbfread.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace consignment;

namespace {

class UserTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::InitSpecialFolders();
        // The folder is saved so TearDown can restore it for later tests.
        m_saved = core::Run().DatabaseDir;
        core::Run().DatabaseDir = m_dir.path() + "/";
        core::Run().RegVersionIndex = 4;
        const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
        // Only the language and goods tables are copied; every user table must come from
        // CreateUserTables.
        for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
            QFile::copy(sample + "/" + name, core::Run().DatabaseDir + name);
    }
    void TearDown() override { core::Run().DatabaseDir = m_saved; }

    // Runs one SQL statement with named parameters against the test folder's tables.
    void exec(const QString& statement, const QVariantHash& params = {})
    {
        platform::TQuery sql;
        sql.SetDatabaseName(core::Run().DatabaseDir);
        sql.SetSQL(statement);
        sql.SetParams(params);
        sql.ExecSQL();
    }

    QTemporaryDir m_dir;
    QString m_saved;
};

}  // namespace

TEST_F(UserTablesTest, EmptyTablesWithTheirColumnsAndTagsThatDbfreadReads)
{
    CreateUserTables(core::Run().DatabaseDir);
    exec("insert into NL_ADRESY (ID, NAZEV) values (1, :name)", {{"name", QString::fromUtf8("Žďár")}});
    CreateUserTables(core::Run().DatabaseDir);  // a second run keeps what is there
    // The note tables as their editors and documents use them; the others as the engine wrote them.
    const char* const notes[] = {
        "NL.dbf cp852 0 ID:C20.0 ODESILATEL:N8.0 PRIJEMCE:N8.0 NAKLADKA:N8.0 VYKLADKA:N8.0 DOPRAVCE1:N8.0 "
        "DOPRAVCE2:N8.0 D1_SPZ_TV:C10.0 D1_SPZ_N:C10.0 D1_SPZ_P:C10.0 D1_UHTV:N10.2 D1_UHN:N10.2 D1_UHP:N10.2 "
        "D2_SPZ_TV:C10.0 D2_SPZ_N:C10.0 D2_SPZ_P:C10.0 D2_UHTV:N10.2 D2_UHN:N10.2 D2_UHP:N10.2 POKYNY_PPN:C100.0 "
        "DOKLADY1:M10.0 POZNAMKY:M10.0 MARK:L1.0",
        "NL_ADRESY.dbf cp852 1 ID:N8.0 NAZEV:C100.0 ULICE:C70.0 PSC:C6.0 MESTO:C70.0 TELEFON:C20.0 FAX:C20.0 ICO:C20.0 "
        "DIC:C20.0 EMAIL:C40.0",
        "psc.dbf cp852 0 PSC:C6.0 MESTO:C70.0",
        "NL_POL.dbf cp852 0 ID:C20.0 POL:N8.0 CISLO:C4.0 NR:C2.0 NAZEV:C254.0 P3A:C10.0 P3B:C20.0 P4:C3.0 P5:C50.0 "
        "P15A:C10.0 DRUH_OBALU:C30.0 POCET_KS:N8.0 BRUTTO:N12.3 HMOTNOST:N12.3 OBJEM:N12.3 ONLYNAME:L1.0 TEXT:M10.0 "
        "TEXT_NAD:C2.0 TEXT_LANG:C5.0",
    };
    QStringList files;
    for (const TUserTable& t : UserTables)
        files << t.file;
    const QStringList read = testutil::dbfreadLayouts(core::Run().DatabaseDir, files);
    ASSERT_EQ(read.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        // The first four tables are compared with the fixed layouts above, the rest with the
        // layout the engine reports for the same file.
        const QString expected = i < 4 ? QString::fromLatin1(notes[i])
                                       : files[i] + " cp852 " + testutil::engineLayout(core::Run().DatabaseDir + files[i]);
        EXPECT_EQ(read[i], expected);
    }
    // Every index tag the reindex list names must open on the new tables.
    for (const auto& list : core::ReindexList)
        for (const core::TIndex& index : list) {
            platform::TTable table;
            table.SetDatabaseName(core::Run().DatabaseDir);
            table.SetTableName(index.table);
            table.SetIndexName(index.tag);
            EXPECT_NO_THROW(table.Open()) << index.table.toStdString() << " " << index.tag.toStdString();
        }
}

TEST_F(UserTablesTest, NewTablesAreCurrentForTheUpgradeAndTheBackup)
{
    CreateUserTables(core::Run().DatabaseDir);
    const QString archive = core::Run().DatabaseDir + "nl_archiv.dbf";
    const QString archiveLayout = testutil::engineLayout(archive);
    // A snapshot right after creation; the upgrade must leave the folder identical.
    const QStringList created = testutil::folderSnapshot(core::Run().DatabaseDir);
    core::Tdm dm;
    dm.setDatabaseDir(core::Run().DatabaseDir);
    dm.UpgradeUserTables();
    EXPECT_EQ(testutil::folderSnapshot(core::Run().DatabaseDir), created) << "the upgrade found something to change";

    // Every file the backup takes is there, and no table has a memo file that the backup would leave.
    QStringList backup;
    for (const QString& file : core::BackupFilesNL)
        backup << file;
    for (const QString& file : core::BackupFilesChecks)
        backup << file;
    for (const QString& file : backup)
        EXPECT_TRUE(QFileInfo::exists(platform::DbfTable::resolvePath(core::Run().DatabaseDir + file))) << file.toStdString();
    // For each table the backup takes, it must also take the .dbt exactly when that memo file
    // exists.
    for (const TUserTable& t : UserTables) {
        const QString base = QFileInfo(t.file).completeBaseName();
        if (backup.contains(base + ".dbf", Qt::CaseInsensitive))
            EXPECT_EQ(QFileInfo::exists(platform::DbfTable::resolvePath(core::Run().DatabaseDir + base + ".dbt")),
                      backup.contains(base + ".dbt", Qt::CaseInsensitive))
                << t.file;
    }

    // An archive the upgrade creates has the catalogue's layout.
    for (const QString& file : QDir(core::Run().DatabaseDir).entryList({"nl_archiv.*"}, QDir::Files))
        QFile::remove(core::Run().DatabaseDir + file);
    // With the archive removed the upgrade creates it again, and its layout must match the one
    // CreateUserTables wrote.
    dm.UpgradeUserTables();
    EXPECT_EQ(testutil::engineLayout(archive), archiveLayout);
}

TEST_F(UserTablesTest, ReportsReadTheNoteByANumberWithAQuote)
{
    CreateUserTables(core::Run().DatabaseDir);
    // A note number with an apostrophe must reach the reports' queries intact.
    const QString id = "O'Neill/7";
    exec("insert into NL (ID, ODESILATEL, PRIJEMCE, DOPRAVCE1, D1_SPZ_TV, POZNAMKY) values (:id, 1, 2, 1, '1AB 2345', :remarks)",
         {{"id", id}, {"remarks", QString::fromUtf8("Křehké")}});
    // A second note with its own item shows the reports select only the requested note's rows.
    exec("insert into NL (ID, ODESILATEL) values ('other', 2)");
    exec("insert into NL_ADRESY (ID, NAZEV, ULICE, MESTO, PSC) values (1, :name, 'Průmyslová 12', :town, '591 01')",
         {{"name", QString::fromUtf8("Chemické závody Žďár")}, {"town", QString::fromUtf8("Žďár nad Sázavou")}});
    exec("insert into NL_ADRESY (ID, NAZEV) values (2, :name)", {{"name", QString::fromUtf8("Čerpací stanice Ústí")}});
    // Position 2 is inserted first, so the report must order items by position.
    const char* const items[][3] = {{"2", "1005", "AMONIAK, BEZVODÝ"}, {"1", "1203", "BENZÍN"}};
    for (const auto& item : items)
        exec("insert into NL_POL (ID, POL, CISLO, NAZEV, P3A, P5, P4) values (:id, :pol, :un, :name, '3', '3', 'II')",
             {{"id", id}, {"pol", QString(item[0]).toInt()}, {"un", item[1]}, {"name", QString::fromUtf8(item[2])}});
    exec("insert into NL_POL (ID, POL, CISLO, NAZEV) values ('other', 1, '1090', 'ACETON')");

    TdmNL dm;
    ASSERT_TRUE(dm.OpenTables());
    // The predicate marks only UN 1203, which brings the environmental remark into the national
    // note.
    TNoteTablesSource source(dm, [](const QString& un, const QString&) { return un == "1203"; });
    auto national = PrintNationalNote(source, id, false, "CZ", true);
    national->Prepare();
    const QStringList texts = notetest::pageTexts(national->PreparedDocument(), 0);
    for (const char* t : {"O'Neill/7", "Chemické závody Žďár", "Žďár nad Sázavou", "Čerpací stanice Ústí", "UN 1203",
                          "UN 1005", "BENZÍN", "SPZ tahače: 1AB 2345", "Křehké", "Látka ohrožující životní prostředí"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texts.contains("ACETON"));
    EXPECT_LT(texts.indexOf("UN 1203"), texts.indexOf("UN 1005")) << "items in their order";

    auto cmr = PrintCmrNote(source, id, "CZ", "DE", true, Qt::red, false);
    cmr->Prepare();
    // Seven pages, and the page at index 6 lists UN 1005.
    EXPECT_EQ(cmr->PageCount(), 7);
    EXPECT_TRUE(notetest::pageTexts(cmr->PreparedDocument(), 6).contains("1005"));
    dm.CloseTables();
}
