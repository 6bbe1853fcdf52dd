/*
 * Tests CreateNoteTables and TNoteTablesSource on real dBase files in a temporary folder. SetUp
 * points the global core::DatabaseDir at that folder and copies the LANG.* and adr.* sample tables
 * into it. One test reads the created layouts back with Python's dbfread and opens the item table
 * by each index tag. The other test fills the tables through SQL, then prepares a national report
 * and a CMR report from them.
 */
#include "consignment/nltisk.h"
#include "consignment/notetables.h"
#include "consignment/notetablesource.h"
#include "consignment/qrcmr2012.h"

#include "core/config.h"
#include "core/runsettings.h"
#include "core/specialfolders.h"
#include "platform/db/tquery.h"
#include "tests/consignment/notefixture.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace consignment;

namespace {

class NoteTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::InitSpecialFolders();
        // DatabaseDir is a global, so it is saved here and restored in TearDown for the tests that
        // follow.
        m_saved = core::DatabaseDir;
        core::DatabaseDir = m_dir.path() + "/";
        core::RegVersionIndex = 4;
        const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
        for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
            QFile::copy(sample + "/" + name, core::DatabaseDir + name);
    }
    void TearDown() override { core::DatabaseDir = m_saved; }

    // Each statement runs in its own query, with named parameters bound from params.
    void exec(const QString& statement, const QVariantHash& params = {})
    {
        platform::TQuery sql;
        sql.SetDatabaseName(core::DatabaseDir);
        sql.SetSQL(statement);
        sql.SetParams(params);
        sql.ExecSQL();
    }

    // The other user tables that the records module opens with the note tables.
    void createOtherUserTables()
    {
        // Each entry is a file and its column; every table gets that one char(20) column and an
        // index named after it.
        const std::pair<const char*, const char*> tables[] = {
            {"nlPod.dbf", "ID"}, {"nlPodItems.dbf", "ID"}, {"chl.dbf", "ID"}, {"chl_item.dbf", "ID"},
            {"prot.dbf", "ID"},  {"prot_values.dbf", "PROT_ID"}, {"zon.dbf", "ID"}, {"zon_latky.dbf", "ID"}};
        for (const auto& [file, tag] : tables) {
            exec(QString("create table \"%1\" (%2 char(20))").arg(file, tag));
            exec(QString("create index %1 on \"%2\" (%1)").arg(tag, file));
        }
    }

    QTemporaryDir m_dir;
    QString m_saved;
};

}  // namespace

TEST_F(NoteTablesTest, EmptyTablesWithTheirColumnsAndTagsThatDbfreadReads)
{
    CreateNoteTables(core::DatabaseDir);
    exec("insert into NL_ADRESY (ID, NAZEV) values (1, :name)", {{"name", QString::fromUtf8("Žďár")}});
    // NL_ADRESY then still holds the inserted row, which is why the expected row count for it
    // below is 1.
    CreateNoteTables(core::DatabaseDir);  // a second run keeps what is there
    // Prints one line per table: its name, encoding, row count and each field as name:type
    // length.decimals.
    const QString script =
        "import sys, dbfread\n"
        "for name in sys.argv[2:]:\n"
        "    t = dbfread.DBF(sys.argv[1] + '/' + name, encoding=None)\n"
        "    print(name, t.encoding, len(list(t)),\n"
        "          ' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))\n";
    const char* const expected[] = {
        "NL.dbf cp852 0 ID:C20.0 ODESILATEL:N8.0 PRIJEMCE:N8.0 NAKLADKA:N8.0 VYKLADKA:N8.0 DOPRAVCE1:N8.0 "
        "DOPRAVCE2:N8.0 D1_SPZ_TV:C10.0 D1_SPZ_N:C10.0 D1_SPZ_P:C10.0 D1_UHTV:N10.2 D1_UHN:N10.2 D1_UHP:N10.2 "
        "D2_SPZ_TV:C10.0 D2_SPZ_N:C10.0 D2_SPZ_P:C10.0 D2_UHTV:N10.2 D2_UHN:N10.2 D2_UHP:N10.2 POKYNY_PPN:C100.0 "
        "DOKLADY1:M10.0 POZNAMKY:M10.0 MARK:L1.0",
        "NL_POL.dbf cp852 0 ID:C20.0 POL:N8.0 CISLO:C4.0 NR:C2.0 NAZEV:C254.0 P3A:C10.0 P3B:C20.0 P4:C3.0 P5:C40.0 "
        "P15A:C10.0 DRUH_OBALU:C30.0 POCET_KS:N8.0 BRUTTO:N12.3 HMOTNOST:N12.3 OBJEM:N12.3 ONLYNAME:L1.0 TEXT:M10.0 "
        "TEXT_NAD:C2.0 TEXT_LANG:C5.0",
        "NL_ADRESY.dbf cp852 1 ID:N8.0 NAZEV:C100.0 ULICE:C70.0 PSC:C6.0 MESTO:C70.0 TELEFON:C20.0 FAX:C20.0 ICO:C20.0 "
        "DIC:C20.0 EMAIL:C40.0",
        "psc.dbf cp852 0 PSC:C6.0 MESTO:C70.0",
    };
    // The system's interpreter, which has python3-dbfread.
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const auto result =
        testutil::run(python, {"-c", script, core::DatabaseDir, "NL.dbf", "NL_POL.dbf", "NL_ADRESY.dbf", "psc.dbf"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
    // Four lines, one per table named on the command line, compared in that same order.
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i], QString::fromLatin1(expected[i]));
    // Opening NL_POL by each tag name checks that both the ID and the CISLO index tags exist.
    for (const char* tag : {"ID", "CISLO"}) {
        platform::TTable items;
        items.SetDatabaseName(core::DatabaseDir);
        items.SetTableName("NL_POL.dbf");
        items.SetIndexName(tag);
        EXPECT_NO_THROW(items.Open()) << tag;
    }
}

TEST_F(NoteTablesTest, ReportsReadTheNoteByANumberWithAQuote)
{
    CreateNoteTables(core::DatabaseDir);
    createOtherUserTables();
    // The note number has an apostrophe in it; the reports must still find this note's row, items
    // and parties.
    const QString id = "O'Neill/7";
    exec("insert into NL (ID, ODESILATEL, PRIJEMCE, DOPRAVCE1, D1_SPZ_TV, POZNAMKY) values (:id, 1, 2, 1, '1AB 2345', :remarks)",
         {{"id", id}, {"remarks", QString::fromUtf8("Křehké")}});
    // The other note and its ACETON item must stay out of this note's report.
    exec("insert into NL (ID, ODESILATEL) values ('other', 2)");
    exec("insert into NL_ADRESY (ID, NAZEV, ULICE, MESTO, PSC) values (1, :name, 'Průmyslová 12', :town, '591 01')",
         {{"name", QString::fromUtf8("Chemické závody Žďár")}, {"town", QString::fromUtf8("Žďár nad Sázavou")}});
    exec("insert into NL_ADRESY (ID, NAZEV) values (2, :name)", {{"name", QString::fromUtf8("Čerpací stanice Ústí")}});
    // The items are inserted with POL 2 before POL 1. The indexOf check below expects UN 1203 (POL
    // 1) to be printed first.
    const char* const items[][3] = {{"2", "1005", "AMONIAK, BEZVODÝ"}, {"1", "1203", "BENZÍN"}};
    for (const auto& item : items)
        exec("insert into NL_POL (ID, POL, CISLO, NAZEV, P3A, P5, P4) values (:id, :pol, :un, :name, '3', '3', 'II')",
             {{"id", id}, {"pol", QString(item[0]).toInt()}, {"un", item[1]}, {"name", QString::fromUtf8(item[2])}});
    exec("insert into NL_POL (ID, POL, CISLO, NAZEV) values ('other', 1, '1090', 'ACETON')");

    TdmNL dm;
    ASSERT_TRUE(dm.OpenTables());
    // Only UN 1203 counts as an environment hazard, so it alone brings in the hazard line checked
    // below.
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
    // The item check reads the seventh page, index 6.
    EXPECT_EQ(cmr->PageCount(), 7);
    EXPECT_TRUE(notetest::pageTexts(cmr->PreparedDocument(), 6).contains("1005"));
    dm.CloseTables();
}
