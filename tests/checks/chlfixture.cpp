/*
 * Shared fixture for the check-list tests. SetUp points the run state's database and temp folders
 * into the fixture's own directory and copies the language, ADR and substance tables from the
 * sample database there. It then creates the user tables, opens everything and collects
 * message-box texts in messages. TearDown closes the tables and restores both folders. Helpers
 * build substance rows from the ADR table, append check lists with quantities, and read a table
 * back from disk.
 */
#include "tests/checks/chlfixture.h"

#include "consignment/usertables.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "tests/support/dbfread.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>

namespace chltest {

void CheckListTest::SetUp()
{
    core::InitSpecialFolders();
    m_savedDir = core::Run().DatabaseDir;
    m_savedTempDir = core::Run().TempDir;
    // Trailing slashes are needed because file names are appended straight onto these folders.
    core::Run().DatabaseDir = m_dir.path() + "/";
    core::Run().TempDir = m_dir.filePath("temp") + "/";
    QDir().mkpath(core::Run().TempDir);
    core::Run().RegVersionIndex = 4;
    const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
    for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*", "md_latky.*"}, QDir::Files))
        QFile::copy(sample + "/" + name, core::Run().DatabaseDir + name);
    consignment::CreateUserTables(core::Run().DatabaseDir);
    // The key must be set before substance() decodes the names stored in the ADR table.
    dm.cm1.InitKey(core::DataPassPhrase(platform::TIniFile(core::Run().ProgramDir + "ADR.ini")));
    for (platform::TTable* t : {&dm.taLang, &dm.taAdr2, &dm.taMDLatky}) {
        t->SetDatabaseName(core::Run().DatabaseDir);
        t->Open();
    }
    dmNL.OpenTables();
    run = {0, 4, 0, testutil::binPath(QString())};
    // Collecting instead of showing lets tests run without clicks and assert that no message
    // appeared.
    platform::SetMessageSink([this](const QString& text) { messages << text; });
}

void CheckListTest::TearDown()
{
    platform::SetMessageSink({});
    dmNL.CloseTables();
    core::Run().DatabaseDir = m_savedDir;
    core::Run().TempDir = m_savedTempDir;
}

checks::TChlItem CheckListTest::substance(const QString& un, const QString& nr)
{
    platform::TTable& adr = dmNL.taADR;
    adr.SetIndexName("CISLO");
    // A key search on the CISLO index over version, UN number and NR. A miss fails the test but
    // still builds the row from the current record.
    adr.SetKey();
    adr.FieldByName("VERSION")->SetAsString("2011");
    adr.FieldByName("CISLO")->SetAsString(un);
    adr.FieldByName("NR")->SetAsString(nr);
    EXPECT_TRUE(adr.GotoKey()) << un.toStdString();
    checks::TChlItem row;
    row.version = "2011";
    row.cislo = un;
    row.nr = nr;
    // Character fields come back space-padded to their width, hence the trimming.
    for (auto [target, field] : {std::pair{&row.p3a, "P3A"}, {&row.p3b, "P3B"}, {&row.p4, "P4"}, {&row.p15, "P15"}})
        *target = adr.FieldByName(field)->AsString().trimmed();
    row.nazev = dm.cm1.DecodeString(adr.FieldByName("CZ")->AsString()).trimmed();
    return row;
}

int CheckListTest::checkListWith(const std::vector<std::pair<QString, int>>& substances)
{
    const int id = checks::AppendCheckList(dmNL);
    for (const auto& [un, quantity] : substances) {
        const int item = checks::AppendChlItem(dmNL, id, substance(un));
        // Items are numbered from the returned value, and every quantity is stored in kg.
        checks::SetChlItemQuantity(dmNL, id, item, QString::number(quantity), "kg");
    }
    return id;
}

QStringList CheckListTest::dbfRows(const QString& table, const QStringList& fields)
{
    // The tables are flushed first so the reader outside them sees the rows written through the
    // open tables.
    dmNL.FlushTables();
    return testutil::dbfreadRows(core::Run().DatabaseDir + table, fields);
}

}  // namespace chltest
