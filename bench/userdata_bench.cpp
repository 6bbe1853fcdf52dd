// Backup, restore and index rebuild of the user tables of a busy user: 10,000 notes with 30,000 items
// (memo texts on every note), a few addresses and the module tables empty.
// Target: backup and restore 2 s each, the rebuild of the user tables 3 s.
#include "consignment/usertables.h"
#include "core/indexrebuild.h"
#include "mainwindow/userbackup.h"
#include "platform/dbase/dbftable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Fills the temporary folder with the user tables only on the first call, and the folder lives
// until the process ends. Every benchmark below shares this one folder, so a backup or restore
// works on data that earlier runs may already have changed.
const QTemporaryDir& database()
{
    static QTemporaryDir dir;
    static bool filled = false;
    if (!filled) {
        const QString folder = dir.path() + "/";
        consignment::CreateUserTables(folder);
        auto notes = platform::DbfTable::open(folder + "NL.dbf");
        auto items = platform::DbfTable::open(folder + "NL_POL.dbf");
        // Each of the 10,000 notes gets the fixed prefix plus n padded to five digits (42 gives
        // 00042) and three items numbered 1 to 3. NL.dbf ends with 10,000 records and NL_POL.dbf
        // with 30,000.
        for (int n = 0; n < 10000; ++n) {
            const QString id = QStringLiteral("2024/%1").arg(n, 5, 10, QLatin1Char('0'));
            platform::DbfRecord note = notes->blankRecord();
            note.setValue("ID", id);
            note.setValue("ODESILATEL", n % 50);
            note.setValue("POZNAMKY", QByteArray("Dodací podmínky a pokyny pro přepravce: tunel (D/E)."));
            notes->appendRecord(note);
            for (int p = 1; p <= 3; ++p) {
                platform::DbfRecord item = items->blankRecord();
                item.setValue("ID", id);
                item.setValue("POL", p);
                // The item number stays in 1000–2999. Note 0, item 1 gives 1000 + 1 = 1001. Note
                // 300, item 2 gives 1000 + (2102 % 2000) = 1102.
                item.setValue("CISLO", QStringLiteral("%1").arg(1000 + (n * 7 + p) % 2000));
                item.setValue("NAZEV", QStringLiteral("LÁTKA OHROŽUJÍCÍ ŽIVOTNÍ PROSTŘEDÍ, KAPALNÁ, J.N."));
                item.setValue("BRUTTO", 100.5 * p);
                items->appendRecord(item);
            }
        }
        filled = true;
    }
    return dir;
}

QString archive()
{
    return database().path() + "/zal.cab";
}

void BackupUserTables(benchmark::State& state)
{
    for (auto _ : state)
        mainwindow::BackupUserTables(database().path(), archive());
}
BENCHMARK(BackupUserTables)->Unit(benchmark::kMillisecond);

void RestoreUserTables(benchmark::State& state)
{
    // The archive is made once before timing, so only the restores in the loop are measured and
    // each one has an archive to read.
    mainwindow::BackupUserTables(database().path(), archive());
    for (auto _ : state)
        mainwindow::RestoreUserTables(database().path(), archive(), {});
}
BENCHMARK(RestoreUserTables)->Unit(benchmark::kMillisecond);

void RebuildUserIndexes(benchmark::State& state)
{
    // DoNotOptimize keeps the rebuild's result in use, so the compiler cannot drop the call.
    for (auto _ : state)
        benchmark::DoNotOptimize(core::RebuildIndexes(database().path(), false, {}));
}
BENCHMARK(RebuildUserIndexes)->Unit(benchmark::kMillisecond);

}  // namespace
