/*
 * Sets up a database folder for the accident-report tests and puts it back afterwards. SetUp
 * records the run state's database directory and year index, points them at a temporary folder,
 * copies in the sample LANG and adr tables, creates empty user tables, routes messages into the
 * messages list and opens the tables; TearDown undoes these steps in reverse order. The helpers
 * switch the regulation year, read a table's rows after flushing pending writes, and build a
 * sample report with three goods.
 */
#include "tests/checks/zonfixture.h"

#include "consignment/usertables.h"
#include "core/config.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/messagebox.h"
#include "tests/support/dbfread.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>

namespace zontest {

void ZONDatabaseTest::SetUp()
{
    // Without a temporary folder nothing below can be copied into place, so the test stops here.
    ASSERT_TRUE(m_dir.isValid());
    core::InitSpecialFolders();
    m_savedDir = core::Run().DatabaseDir;
    m_savedYear = core::Run().RegVersionIndex;
    core::Run().DatabaseDir = m_dir.path() + "/";
    // Index 4 is the year that the settings member starts with; useYear changes both together.
    core::Run().RegVersionIndex = 4;
    const QString sample = QDir::cleanPath(testutil::binPath("../sampledb"));
    for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
        QFile::copy(sample + "/" + name, core::Run().DatabaseDir + name);
    consignment::CreateUserTables(core::Run().DatabaseDir);
    // Each message text is collected for the tests to compare instead of being shown.
    platform::SetMessageSink([this](const QString& text) { messages << text; });
    dm.OpenTables();
}

void ZONDatabaseTest::TearDown()
{
    // The tables are closed before the directory is restored, while it still points at the
    // temporary folder.
    dm.CloseTables();
    platform::SetMessageSink({});
    core::Run().DatabaseDir = m_savedDir;
    core::Run().RegVersionIndex = std::uint8_t(m_savedYear);
}

void ZONDatabaseTest::useYear(int year)
{
    // The year's position in RegVersions becomes the index, so the year must be one that the list
    // holds.
    core::Run().RegVersionIndex = std::uint8_t(std::find(core::RegVersions.begin(), core::RegVersions.end(), year) -
                                         core::RegVersions.begin());
    settings.year = QString::number(year);
    // Reopening the tables makes them follow the newly chosen year.
    dm.RefreshTables();
}

QStringList ZONDatabaseTest::dbfRows(const QString& table, const QStringList& fields)
{
    // Pending writes are flushed first, so the file reader sees what the module holds.
    dm.FlushTables();
    return testutil::dbfreadRows(core::Run().DatabaseDir + table, fields);
}

checks::TZONItem item(const QString& un, const QString& nr, const QString& cls, const QString& group,
                      const QString& quantity)
{
    // Every item shares the same packaging, material and failure values; only number, suffix,
    // class, group and quantity vary.
    return {{"CISLO", un},        {"NR", nr},       {"P3A", cls},          {"P4", group},
            {"MNOZSTVI", quantity}, {"ZADR_PROST", "8"}, {"MATERIAL", "ocel"}, {"SELHANI", "1"}};
}

checks::TZONReport fixtureReport()
{
    checks::TZONReport report;
    report.values = {{"FIRMA", "Dopravní společnost Žďár s.r.o."},
                     {"ADRESA", "Nádražní 12, Brno"},
                     {"KONTAKT", "Jan Novák"},
                     {"TEL", "+420 123 456 789"},
                     {"FAX", ""},
                     {"DRUH", "Z"},
                     {"REG", "33 54 7841 123-4"},
                     {"DATUM", QDate(2026, 3, 14)},
                     {"CAS", "14:05"},
                     {"R_MISTO", "1"},
                     {"R_MISTO_T", ""},
                     {"R_TRAT", ""},
                     {"R_TRAT_KM", ""},
                     {"A_MISTO", ""},
                     {"A_MISTO_T", ""},
                     {"MISTOPIS", "0100"},
                     {"POCASI", "100100"},
                     {"TEPLOTA", "-3"},
                     {"POPIS", "0100010"},
                     {"POPIS_T", "Únik z ventilu cisternového vozu.\nZasahovali hasiči."},
                     {"PRICINA", "1"},
                     {"PRICINA_T", ""},
                     {"MRTVI", "1"},
                     {"MRTVI_P", 2},
                     {"ZRANENI", "0"},
                     {"ZRANENI_P", 0},
                     {"UNIK", "1"},
                     {"SKODY", "2"},
                     {"ORGANY", "1"},
                     {"ORGANY_ANO", "01"}};
    // The second item carries suffix 1, the entry that the editor tests pick and delete.
    report.items = {item("1203", "", "3", "II", "1200 l"), item("1202", "1", "3", "III", "300 l"),
                    item("1005", "", "2", "", "40 kg")};
    return report;
}

}  // namespace zontest
