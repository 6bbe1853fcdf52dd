// The note editor opened on a stored note of 50 items (the header, the parties and the goods list
// filled; target 150 ms), and the under-limit calculator's recomputation after a quantity change
// with 50 goods (target 5 ms). On a copy of the sample database with empty user tables.
//   build/bench/noteeditor_bench
#include "consignment/dmnl.h"
#include "consignment/nlnew.h"
#include "consignment/podlimit.h"
#include "consignment/usertables.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/inifile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Number of goods rows written to note B/50; both benchmarks compare their grid's row count with
// it.
constexpr int kItems = 50;
// Values cycled into each item's CISLO: item pol gets kNumbers[pol % 5], so item 1 gets "1005" and
// item 5 gets "1203".
const char* const kNumbers[] = {"1203", "1005", "1202", "1090", "3082"};

// Creates the process's single QApplication on the first call and returns it after that. The
// platform is set to offscreen only when QT_QPA_PLATFORM is unset, and it must be set before the
// application is built. argc and argv are static because QApplication needs them to stay valid for
// its whole lifetime.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "noteeditor_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Built once per benchmark, outside the timed loop, so the copying and the table writes are never
// measured.
struct Database {
    QTemporaryDir dir;
    core::Tdm dm;
    consignment::TdmNL dmNL;

    Database()
    {
        application();
        core::InitSpecialFolders();
        // The trailing slash matters because every later path is built by plain concatenation onto
        // DatabaseDir.
        core::Run().DatabaseDir = dir.path() + "/";
        core::Run().RegVersionIndex = 4;
        const QString sample = QDir::cleanPath(QStringLiteral(VELMAR_BIN_DIR "/../sampledb"));
        // Only the LANG and adr files come from the sample. The user tables are created empty just
        // below and then filled with this benchmark's own rows.
        for (const QString& file : QDir(sample).entryList({"LANG.*", "adr.*"}, QDir::Files))
            QFile::copy(sample + "/" + file, core::Run().DatabaseDir + file);
        consignment::CreateUserTables(core::Run().DatabaseDir);
        // The data key comes from the passphrase in the program folder's ADR.ini, so it has to be
        // set up before any enciphered table is read.
        dm.cm1.InitKey(core::DataPassPhrase(platform::TIniFile(core::Run().ProgramDir + "ADR.ini")));
        dm.taLang.SetDatabaseName(core::Run().DatabaseDir);
        dm.taLang.Open();
        dmNL.OpenTables();
        // Six addresses with IDs 1 to 6, so that each party reference below points at an existing
        // row.
        for (int party = 1; party <= 6; ++party) {
            dmNL.taAdresy.Append();
            dmNL.taAdresy.FieldByName("ID")->SetAsInteger(party);
            dmNL.taAdresy.FieldByName("NAZEV")->SetAsString(QStringLiteral("Firma %1 s.r.o.").arg(party));
            dmNL.taAdresy.Post();
        }
        dmNL.taNLSeznam.Append();
        dmNL.taNLSeznam.FieldByName("ID")->SetAsString("B/50");
        // Each party's ID is 1 + (length of its field name) % 6, so it always falls in 1..6. For
        // example, "ODESILATEL" has 10 characters and gives 5, "PRIJEMCE" gives 3, and "DOPRAVCE1"
        // gives 4.
        for (const char* party : {"ODESILATEL", "PRIJEMCE", "NAKLADKA", "VYKLADKA", "DOPRAVCE1", "DOPRAVCE2"})
            dmNL.taNLSeznam.FieldByName(party)->SetAsInteger(1 + int(std::string_view(party).size()) % 6);
        dmNL.taNLSeznam.Post();
        // The items are numbered POL 1 to 50 and weigh 10 × pol, so item 50 weighs 500.
        for (int pol = 1; pol <= kItems; ++pol) {
            dmNL.taNLPol.Append();
            dmNL.taNLPol.FieldByName("ID")->SetAsString("B/50");
            dmNL.taNLPol.FieldByName("POL")->SetAsInteger(pol);
            dmNL.taNLPol.FieldByName("CISLO")->SetAsString(kNumbers[pol % 5]);
            dmNL.taNLPol.FieldByName("NAZEV")->SetAsString(QStringLiteral("Látka %1").arg(pol));
            dmNL.taNLPol.FieldByName("HMOTNOST")->SetAsFloat(10.0 * pol);
            dmNL.taNLPol.Post();
        }
        // Flushes the appended rows after all writes and before any form reads the note.
        dmNL.FlushTables();
    }
};

// Every iteration builds a fresh editor, so the measured time covers both the editor's
// construction and LoadNote.
void BM_OpenNoteWith50Items(benchmark::State& state)
{
    Database db;
    // An environment callback that answers false for every pair of strings.
    const auto environment = [](const QString&, const QString&) { return false; };
    for (auto _ : state) {
        consignment::TfrmNLNew editor(db.dm, db.dmNL, environment);
        // IsStored, the language and NoteID must all be set before LoadNote, which reads the note
        // named by NoteID.
        editor.IsStored = true;
        editor.SetLanguage("CZ");
        editor.NoteID = "B/50";
        editor.LoadNote();
        if (editor.DBGrid1->rowCount() != kItems)
            state.SkipWithError("the note's items are not all listed");
    }
}
BENCHMARK(BM_OpenNoteWith50Items)->Unit(benchmark::kMillisecond);

// The form is built and the note loaded once, outside the loop. Only the recomputation triggered
// by a cell edit is timed.
void BM_UnderLimitRecomputeWith50Goods(benchmark::State& state)
{
    Database db;
    consignment::TfrmPodlimit form(db.dm, db.dmNL);
    form.SetLanguage("CZ");
    form.LoadNoteItems("B/50");
    if (form.grGoods->rowCount() != kItems)
        state.SkipWithError("the goods are not all listed");
    int quantity = 0;
    for (auto _ : state) {
        // The edit of a quantity cell recomputes the sum and the verdict.
        form.grGoods->item(kItems / 2, 5)->setText(QString::number(++quantity % 1000));
    }
}
// Reported in microseconds because the target is a few milliseconds.
BENCHMARK(BM_UnderLimitRecomputeWith50Goods)->Unit(benchmark::kMicrosecond);

}  // namespace
