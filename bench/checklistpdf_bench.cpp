// The PDF of a filled check list (two pages, two substances, every answer ticked) through Pagenest
// as a whole process, start-up included; the report is prepared and saved once beforehand.
#include "checks/chlprint.h"
#include "checks/chltables.h"
#include "consignment/dmnl.h"
#include "consignment/usertables.h"
#include "core/config.h"
#include "core/runstate.h"
#include "core/specialfolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Creates one QApplication for the whole process and never deletes it. argc and argv are static
// because Qt requires them to stay valid for as long as the QApplication object lives.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "checklistpdf_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        // Set before the constructor, because the platform plugin is chosen when the application
        // is constructed; offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// A database folder with the sample texts and substances and one filled check list.
void fillDatabase(const QString& folder, consignment::TdmNL& dm)
{
    // Only the LANG.* and adr.* files are copied from the sample database next to the binaries;
    // the user tables are created empty in the next step.
    const QString sample = QStringLiteral(VELMAR_BIN_DIR "/../sampledb/");
    for (const QString& name : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
        QFile::copy(sample + name, folder + name);
    consignment::CreateUserTables(folder);
    // The run state must point at this folder before OpenTables.
    core::Run().DatabaseDir = folder;
    core::Run().ProgramDir = QStringLiteral(VELMAR_BIN_DIR "/");
    core::Run().RegVersionIndex = 4;
    dm.OpenTables();
    const int id = checks::AppendCheckList(dm);
    // Two items, UN 1203 and UN 1005, each given a quantity of 300 l.
    for (const char* un : {"1203", "1005"}) {
        checks::TChlItem row;
        row.version = "2011";
        row.cislo = un;
        row.p15 = "2";
        const int item = checks::AppendChlItem(dm, id, row);
        checks::SetChlItemQuantity(dm, id, item, "300", "l");
    }
    // Moves taChL to the new list before Edit, so the fields written below belong to it.
    checks::LocateCheckList(dm, id);
    platform::TTable& t = dm.taChL;
    t.Edit();
    t.FieldByName("PLACE")->SetAsString("Brno, D1 km 190");
    t.FieldByName("TRAN_TYPE")->SetAsString("K");
    // Odd items get 1 and even items get 3, for example ITEM13 = 1 and ITEM14 = 3, so both values
    // appear in the printout.
    for (int n = 13; n <= 31; ++n)
        t.FieldByName(QStringLiteral("ITEM%1").arg(n))->SetAsInteger(n % 2 ? 1 : 3);
    t.FieldByName("ITEM40")->SetAsString("Poznámka\nna dvou řádcích");
    t.Post();
}

void BM_CheckListPdfThroughPagenest(benchmark::State& state)
{
    ensureApplication();
    core::InitSpecialFolders();
    QTemporaryDir dir;
    consignment::TdmNL dm;
    // A trailing slash is needed because fillDatabase joins file names to the folder by plain
    // concatenation.
    fillDatabase(dir.path() + "/", dm);
    const QString source = dir.filePath("cl_00000001.qrp");
    {
        const auto report = checks::CheckListReport(dm, 0, "CZ");
        report->Save(source);
        if (report->PageCount() != 2)
            state.SkipWithError("the check list is not two pages long");
    }
    // Each iteration starts a fresh pagenest on the saved source. A run that times out after 30 s
    // or exits non-zero marks the benchmark as an error.
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(VELMAR_BIN_DIR "/pagenest"), {source});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            state.SkipWithError("pagenest failed");
    }
    // The size is read once after the loop and reported in KiB.
    state.counters["pdf_KB"] = QFileInfo(dir.filePath("cl_00000001.pdf")).size() / 1024.0;
    dm.CloseTables();
}
BENCHMARK(BM_CheckListPdfThroughPagenest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
