/*
 * Gives each protocol test a private database folder. The run state's database path is pointed at
 * a temporary folder, the language and adr sample tables are copied there, and empty user tables
 * are created. dm's language table and dmNL's tables are opened on it, and message-box texts are
 * collected. TearDown undoes this and restores the saved path.
 */
#include "tests/checks/protdatabase.h"

#include "consignment/usertables.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/messagebox.h"
#include "tests/support/dbfread.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>

namespace prottest {

void ProtDatabaseTest::SetUp()
{
    core::InitSpecialFolders();
    m_savedDir = core::Run().DatabaseDir;
    core::Run().DatabaseDir = m_dir.path() + "/";
    const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
    for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
        QFile::copy(sample + "/" + name, core::Run().DatabaseDir + name);
    consignment::CreateUserTables(core::Run().DatabaseDir);
    dm.taLang.SetDatabaseName(core::Run().DatabaseDir);
    dm.taLang.Open();
    dmNL.OpenTables();
    platform::SetMessageSink([this](const QString& text) { messages << text; });
}

void ProtDatabaseTest::TearDown()
{
    platform::SetMessageSink({});
    dmNL.CloseTables();
    core::Run().DatabaseDir = m_savedDir;
}

QStringList ProtDatabaseTest::dbfRows(const QString& table, const QStringList& fields)
{
    // Flushes first so the external reader sees rows still buffered by dmNL.
    dmNL.FlushTables();
    return testutil::dbfreadRows(core::Run().DatabaseDir + table, fields);
}

}  // namespace prottest
