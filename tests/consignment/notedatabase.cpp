#include "tests/consignment/notedatabase.h"

#include "consignment/notetables.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runsettings.h"
#include "core/specialfolders.h"
#include "platform/db/tquery.h"
#include "platform/inifile.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>

namespace notetest {

namespace {

void exec(const QString& statement)
{
    platform::TQuery sql;
    sql.SetDatabaseName(core::DatabaseDir);
    sql.SetSQL(statement);
    sql.ExecSQL();
}

}  // namespace

void NoteDatabaseTest::SetUp()
{
    core::InitSpecialFolders();
    m_savedDir = core::DatabaseDir;
    core::DatabaseDir = m_dir.path() + "/";
    core::RegVersionIndex = 4;
    core::NameLanguage = "CZ";
    const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
    for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
        QFile::copy(sample + "/" + name, core::DatabaseDir + name);
    consignment::CreateNoteTables(core::DatabaseDir);
    const std::pair<const char*, const char*> others[] = {
        {"nlPod.dbf", "ID"}, {"nlPodItems.dbf", "ID"}, {"chl.dbf", "ID"}, {"chl_item.dbf", "ID"},
        {"prot.dbf", "ID"},  {"prot_values.dbf", "PROT_ID"}, {"zon.dbf", "ID"}, {"zon_latky.dbf", "ID"}};
    for (const auto& [file, tag] : others) {
        exec(QString("create table \"%1\" (%2 char(20))").arg(file, tag));
        exec(QString("create index %1 on \"%2\" (%1)").arg(tag, file));
    }
    exec("create table \"nl_archiv.dbf\" (ID char(20), ODESILATEL NUMERIC(8), PRIJEMCE NUMERIC(8), NAKLADKA NUMERIC(8), "
         "VYKLADKA NUMERIC(8), DOPRAVCE1 NUMERIC(8), DOPRAVCE2 CHAR(10), D1_SPZ_TV CHAR(10), D1_SPZ_N CHAR(10), "
         "D1_SPZ_P CHAR(10), D1_UHTV NUMERIC(10, 2), D1_UHN NUMERIC(10, 2), D1_UHP NUMERIC(10, 2), D2_SPZ_TV CHAR(10), "
         "D2_SPZ_N CHAR(10), D2_SPZ_P CHAR(10), D2_UHTV NUMERIC(10, 2), D2_UHN NUMERIC(10, 2), D2_UHP NUMERIC(10, 2), "
         "POKYNY_PPN CHAR(100), DOKLADY1 BLOB, POZNAMKY BLOB, PODLIMIT NUMERIC(10))");
    exec("create index ID on \"nl_archiv.dbf\" (ID)");
    exec("alter table \"nl_archiv.dbf\" add MARK BOOLEAN");

    dm.cm1.InitKey(core::DataPassPhrase(platform::TIniFile(core::ProgramDir + "ADR.ini")));
    dm.taLang.SetDatabaseName(core::DatabaseDir);
    dm.taLang.Open();
    dm.taAdr.SetDatabaseName(core::DatabaseDir);
    dm.taAdr.SetFilter("VERSION=2011");
    dm.taAdr.SetFiltered(true);
    dm.taAdr.Open();
}

void NoteDatabaseTest::TearDown()
{
    core::DatabaseDir = m_savedDir;
}

void NoteDatabaseTest::gotoSubstance(const QString& un)
{
    dm.taAdr.SetKey();
    dm.taAdr.FieldByName("VERSION")->SetAsString("2011");
    dm.taAdr.FieldByName("CISLO")->SetAsString(un);
    ASSERT_TRUE(dm.taAdr.GotoKey()) << un.toStdString();
}

QStringList NoteDatabaseTest::dbfRows(const QString& table, const QStringList& fields)
{
    const QString script =
        "import sys, dbfread\n"
        "for r in dbfread.DBF(sys.argv[1], char_decode_errors='strict'):\n"
        "    print('|'.join(str(r[f]).strip() for f in sys.argv[2:]))\n";
    const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const auto result = testutil::run(python, QStringList{"-c", script, core::DatabaseDir + table} + fields);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
}

}  // namespace notetest
