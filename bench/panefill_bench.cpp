// The main window on a full-size adr.dbf: a UN number typed into the search box (the navigator's
// search by number) until the panes are filled and every page view of the window that holds a
// document has finished loading it. The sample database with its adr.dbf grown to 15,000 rows over
// the five versions: the sample entries, which the look-up tables know, and copies of them under
// other UN numbers. Reports the median of the single moves.
//
// Run it against an X server, as the browser tests run (one line):
//   xvfb-run -a env QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
//   QTWEBENGINE_DISABLE_SANDBOX=1 build/bench/panefill_bench
// without --benchmark_repetitions: the web engine starts once per process, so one run of 50 moves
// gives the median.
#include "controls/acombobox.h"
#include "core/cipher.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "data/generator/schema.h"
#include "mainwindow/frmadr.h"
#include "platform/browser/browserview.h"
#include "platform/dbase/dbftable.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

namespace {

constexpr int kRowsPerVersion = 3000;
// Entries of the sample database with one entry each, so no list drops down.
const char* const kNumbers[] = {"1203", "1005", "0081", "1090", "1017"};

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + "/" + name, to + "/" + name);
}

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
}

// Writes the sample entries of every version and, up to kRowsPerVersion, copies of them round the
// version's entries under UN numbers from 0100 that the sample does not use, each name enciphered
// anew with its number, so that no two rows share one.
void writeFullSizeAdr(const QString& sampleDir, const QString& dataDir)
{
    const QList<sampledata::SchemaTable> schema = sampledata::readSchema(QStringLiteral(VELMAR_SOURCE_DIR "/data/schema.txt"));
    const auto layout = std::find_if(schema.begin(), schema.end(), [](const sampledata::SchemaTable& t) {
        return t.fileName.compare(QLatin1String("adr.DBF"), Qt::CaseInsensitive) == 0;
    });
    auto sample = platform::DbfTable::open(sampleDir + "/adr.DBF");
    std::map<QString, std::vector<platform::DbfRecord>> byVersion;
    QSet<QString> sampleNumbers;
    const int version = sample->fieldIndex(u"VERSION");
    const int cislo = sample->fieldIndex(u"CISLO");
    const int nr = sample->fieldIndex(u"NR");
    for (int r = 1; r <= sample->recordCount(); ++r)
        if (!sample->isDeleted(r)) {
            platform::DbfRecord record = sample->readRecord(r);
            sampleNumbers << record.value(cislo).toString();
            byVersion[record.value(version).toString()].push_back(record);
        }

    platform::DbfCreateOptions options;
    options.codePage = platform::CodePage::Utf8;
    options.tags = layout->tags;
    options.replace = true;
    auto table = platform::DbfTable::create(dataDir + "/" + layout->fileName, sample->fields(), options);
    core::TCipherManager cipher;
    cipher.InitKey(core::DefaultDataPassPhrase());
    QList<int> names;
    for (const sampledata::SchemaColumn& column : layout->columns)
        if (column.enciphered)
            names << table->fieldIndex(column.field.name);
    const auto append = [&](const platform::DbfRecord& from, const QString& number) {
        platform::DbfRecord record = table->blankRecord();
        for (int f = 0; f < table->fieldCount(); ++f)
            record.setValue(f, from.value(f));
        if (!number.isEmpty()) {
            record.setValue(cislo, number);
            record.setValue(nr, QString());
            for (int f : names)
                if (const QString plain = cipher.DecodeString(from.value(f).toString()); !plain.isEmpty())
                    record.setValue(f, cipher.EncodeString(plain + u' ' + number));
        }
        table->appendRecord(record);
    };
    for (const auto& [year, entries] : byVersion) {
        for (const platform::DbfRecord& entry : entries)
            append(entry, {});
        int un = 100;
        for (int i = int(entries.size()); i < kRowsPerVersion; ++i, ++un) {
            while (sampleNumbers.contains(QStringLiteral("%1").arg(un, 4, 10, QLatin1Char('0'))))
                ++un;
            append(entries[size_t(i) % entries.size()], QStringLiteral("%1").arg(un, 4, 10, QLatin1Char('0')));
        }
    }
    table->flush();
}

// Until every page view of the window that holds a document has loaded it.
void waitForPages(QWidget* window)
{
    for (platform::BrowserView* view : window->findChildren<platform::BrowserView*>()) {
        if (!view->hasDocument() || view->isLoaded())
            continue;
        QEventLoop loop;
        QObject::connect(view, &platform::BrowserView::pageLoaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (!view->isLoaded())
            loop.exec();
    }
}

struct Window {
    QTemporaryDir root;
    core::TRunState run;
    core::TRunStateScope runScope{run};
    core::Tdm dm;
    std::unique_ptr<mainwindow::TfrmADR> window;

    Window()
    {
        const QString prog = root.path() + "/prog/";
        const QString data = root.path() + "/data/";
        // The pictures an installation brings beside the program: the panes draw from them.
        copyFolder(QStringLiteral(VELMAR_BIN_DIR "/images"), prog + "images");
        copyFolder(QStringLiteral(VELMAR_BIN_DIR "/../sampledb"), data);
        writeFullSizeAdr(QStringLiteral(VELMAR_BIN_DIR "/../sampledb"), data);
        writeFile(prog + "ADR.ini", QStringLiteral("[Dir]\nAppData=%1\nServer=%1\n").arg(data));
        writeFile(data + "ADR.ini", QStringLiteral("[Lang]\nLanguage=CZ\n"));
        core::InitSpecialFolders();
        run.ProgramDir = prog;
        run.SystemLanguage = QStringLiteral("CZ");
        platform::SetMessageSink([](const QString&) {});
        window = std::make_unique<mainwindow::TfrmADR>(run, dm, mainwindow::StartVelmar(run, dm, {}));
        window->show();
        QCoreApplication::processEvents();
        waitForPages(window.get());
    }
};

void BM_UnNumberToFilledPanes(benchmark::State& state)
{
    // The fixed iteration count runs this once; the window and the engine go before the program ends.
    int argc = 1;
    char name[] = "panefill_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Window w;
    controls::TAComboBox* box = w.window->cbText;
    if (w.dm.taAdr.RecordCount() != kRowsPerVersion)
        state.SkipWithError("the year does not hold the generated rows");

    std::vector<double> times;
    size_t next = 0;
    for (auto _ : state) {
        const QString number = QLatin1String(kNumbers[next++ % std::size(kNumbers)]);
        QElapsedTimer clock;
        clock.start();
        box->SetText(number);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &enter);
        emit box->OnExit();
        waitForPages(w.window.get());
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
        if (w.window->lblCislo->text() != number)
            state.SkipWithError(("did not move to " + number.toStdString()).c_str());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty())
        state.counters["median_ms"] = times[times.size() / 2];
}

}  // namespace

BENCHMARK(BM_UnNumberToFilledPanes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
