/*
 * Gives each test a fresh database folder inside its temporary directory. It copies the sample
 * language and substance tables there and creates empty user tables. It then opens the main data
 * module's text table and its substance table, filtered to the 2011 version. TearDown restores the
 * previous folder. gotoSubstance and dbfRows both work on this folder.
 */
#include "tests/consignment/notedatabase.h"

#include "consignment/usertables.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/inifile.h"
#include "tests/support/dbfread.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>

namespace notetest {

void NoteDatabaseTest::SetUp()
{
    core::InitSpecialFolders();
    // core::Run() is shared by all tests, so the previous folder is kept for TearDown.
    m_savedDir = core::Run().DatabaseDir;
    core::Run().DatabaseDir = m_dir.path() + "/";
    core::Run().RegVersionIndex = 4;
    core::Run().NameLanguage = "CZ";
    const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
    for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
        QFile::copy(sample + "/" + name, core::Run().DatabaseDir + name);
    consignment::CreateUserTables(core::Run().DatabaseDir);

    // The data key is set from the passphrase in the program folder's ADR.ini before the data
    // tables are opened.
    dm.cm1.InitKey(core::DataPassPhrase(platform::TIniFile(core::Run().ProgramDir + "ADR.ini")));
    dm.taLang.SetDatabaseName(core::Run().DatabaseDir);
    dm.taLang.Open();
    dm.taAdr.SetDatabaseName(core::Run().DatabaseDir);
    dm.taAdr.SetFilter("VERSION=2011");
    dm.taAdr.SetFiltered(true);
    dm.taAdr.Open();
}

void NoteDatabaseTest::TearDown()
{
    core::Run().DatabaseDir = m_savedDir;
}

void NoteDatabaseTest::gotoSubstance(const QString& un)
{
    // Seeks on the key VERSION "2011" plus the UN number; a missing number fails the test and
    // names the number.
    dm.taAdr.SetKey();
    dm.taAdr.FieldByName("VERSION")->SetAsString("2011");
    dm.taAdr.FieldByName("CISLO")->SetAsString(un);
    ASSERT_TRUE(dm.taAdr.GotoKey()) << un.toStdString();
}

QStringList NoteDatabaseTest::dbfRows(const QString& table, const QStringList& fields)
{
    return testutil::dbfreadRows(core::Run().DatabaseDir + table, fields);
}

}  // namespace notetest
