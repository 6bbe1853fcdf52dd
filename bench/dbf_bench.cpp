// The dBase engine on a table shaped like adr.dbf (15,000 rows over five versions, names in memo
// columns, five tags) and on a user table with two tags.
#include "platform/dbase/dbftable.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace platform;

namespace {

// Five versions × 3000 rows gives the 15,000 rows.
const char* const kVersions[] = {"2004", "2005", "2007", "2009", "2011"};
constexpr int kRowsPerVersion = 3000;

// Builds 60 fields: three key columns, seven memo texts, five 100-character names, then class,
// property and flag columns.
QList<DbfField> adrFields()
{
    QList<DbfField> f = {dbfField("VERSION", DbfFieldType::Character, 4), dbfField("CISLO", DbfFieldType::Character, 4),
                         dbfField("NR", DbfFieldType::Character, 2)};
    for (const char* lang : {"CZ", "EN", "DE", "FR", "SK", "RID", "CZ_"})
        f.append(dbfField(lang, DbfFieldType::Memo));
    for (const char* lang : {"CZ", "SK", "DE", "EN", "FR"})
        f.append(dbfField(QStringLiteral("NAZEV_") + lang, DbfFieldType::Character, 100));
    for (const char* col : {"P3A", "P3B", "P4"})
        f.append(dbfField(col, DbfFieldType::Character, 5));
    for (const char* col : {"P5", "P6", "P7", "P7B", "P8", "P9A", "P9B", "P10", "P11", "P12", "P13", "P14", "P15",
                            "P15A", "P16", "P17", "P18", "P19", "P20"})
        f.append(dbfField(col, DbfFieldType::Character, 50));
    for (const char* col : {"P13RID", "P16RID", "P17RID", "P18RID", "P19RID", "P20RID"})
        f.append(dbfField(col, DbfFieldType::Character, 50));
    f.append(dbfField("POZN", DbfFieldType::Character, 10));
    for (const char* col : {"ADRDENY", "ADRNO", "RIDDENY", "RIDNO", "ADRONLY", "RIDONLY", "CHYBA", "NOVA", "HP"})
        f.append(dbfField(col, DbfFieldType::Logical));
    f.append(dbfField("WGK", DbfFieldType::Character, 1));
    f.append(dbfField("PRIZ", DbfFieldType::Character, 1));
    f.append(dbfField("CHEM", DbfFieldType::Character, 10));
    for (const char* col : {"CHEM1", "CHEM2", "CHEM3", "CHEM4"})
        f.append(dbfField(col, DbfFieldType::Character, 2));
    return f;
}

// Produces a deterministic name: the language, four words chosen by (i*7 + k*3 + first letter
// code) % 14, then i. For i = 0 and "CZ" ('C' = 67), the indexes are 11, 0, 3 and 6, giving "CZ
// éther kyselina čpavek roztok 0".
QString nameOf(int i, const char* lang)
{
    static const char* const words[] = {"kyselina", "benzín", "ethanol", "čpavek", "chlór", "směs", "roztok",
                                        "plyn", "žíravý", "hořlavý", "Ölsäure", "éther", "N.J.N.", "látka"};
    QString s = QString::fromLatin1(lang) + QLatin1Char(' ');
    for (int k = 0; k < 4; ++k)
        s += QString::fromUtf8(words[(i * 7 + k * 3 + int(lang[0])) % 14]) + QLatin1Char(' ');
    return s + QString::number(i);
}

// Owns the temporary folder that keeps the generated table for the rest of the run.
struct AdrTable {
    QTemporaryDir dir;
    QString path;

    AdrTable()
    {
        path = dir.filePath("adr.dbf");
        auto t = DbfTable::create(path, adrFields(),
                                  {CodePage::Utf8,
                                   {{"CISLO", "VERSION+CISLO+NR", {}, false, false},
                                    {"P3A", "VERSION+P3A+P3B+CISLO", {}, false, false},
                                    {"NAZEV_CZ", "NAZEV_CZ", {}, false, false},
                                    {"NAZEV_EN", "NAZEV_EN", {}, false, false},
                                    {"NAZEV_DE", "NAZEV_DE", {}, false, false}}});
        for (const char* version : kVersions) {
            for (int i = 0; i < kRowsPerVersion; ++i) {
                DbfRecord r = t->blankRecord();
                r.setValue("VERSION", version);
                // CISLO is 1000 + 2i, so only even numbers from "1000" to "6998" occur. NR is "1"
                // on every tenth row.
                r.setValue("CISLO", QStringLiteral("%1").arg(1000 + i * 2, 4, 10, QLatin1Char('0')));
                r.setValue("NR", i % 10 == 0 ? QStringLiteral("1") : QString());
                for (const char* lang : {"CZ", "EN", "DE", "FR", "SK", "RID", "CZ_"})
                    r.setValue(lang, nameOf(i, lang).toUtf8().toBase64());  // enciphered names are Base64
                for (const char* lang : {"CZ", "SK", "DE", "EN", "FR"})
                    r.setValue(QStringLiteral("NAZEV_") + lang, nameOf(i, lang));
                r.setValue("P3A", QString::number(i % 9 + 1));
                r.setValue("P3B", QStringLiteral("F%1").arg(i % 4));
                r.setValue("P4", "II");
                r.setValue("P5", "3+6.1");
                r.setValue("P6", "274 601");
                r.setValue("P8", "P001 IBC02 R001");
                r.setValue("P15", "2");
                r.setValue("P20", "336");
                // ADRONLY is true on every seventh row.
                r.setValue("ADRONLY", i % 7 == 0);
                t->appendRecord(r);
            }
        }
    }
};

// Built on the first call and shared by every benchmark here. Each benchmark asks for the path
// before its timed loop, so generation is never timed.
AdrTable& adr()
{
    static AdrTable table;
    return table;
}

// Returns the user plus system CPU time of every thread of the process, in ms. For example, 1 s of
// user time and 250,000 µs of system time gives 1000 + 250 = 1250.
double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Tags are built on every core; the counter gives the processor time of all threads together.
void BM_OpenAdrWithFiveTags(benchmark::State& state)
{
    const QString path = adr().path;
    double cpu = 0;
    // Each iteration opens the file anew, and the table is released at the end of the iteration.
    for (auto _ : state) {
        const double before = processCpuMs();
        auto t = DbfTable::open(path);
        benchmark::DoNotOptimize(t->tags().size());
        cpu += processCpuMs() - before;
    }
    // This is the CPU time per open. It can exceed the wall time when tags are built on several
    // threads.
    state.counters["all_threads_cpu_ms"] = cpu / double(state.iterations());
}
BENCHMARK(BM_OpenAdrWithFiveTags)->Unit(benchmark::kMillisecond);

// What every program start pays: the open in a fresh process, with nothing of the engine warm.
// The counter is the open alone, as the process measures it.
void BM_OpenAdrInFreshProcess(benchmark::State& state)
{
    const QString path = adr().path;
    double openMs = 0;
    for (auto _ : state) {
        QProcess process;
        // The helper prints the open time in ms as the first space-separated word of its output. A
        // timeout of 60 s or a non-zero exit stops the loop.
        process.start(QStringLiteral(VELMAR_BIN_DIR "/dbfopen"), {path});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("dbfopen failed");
            break;
        }
        openMs += process.readAllStandardOutput().split(' ').first().toDouble();
    }
    // The max with 1 avoids dividing by zero when the first iteration breaks.
    state.counters["open_ms"] = openMs / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_OpenAdrInFreshProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The floor of the open: reading the records' file from the page cache (memos are read when asked).
void BM_ReadAdrFromPageCache(benchmark::State& state)
{
    // The file is reopened each round, so readAll always reads the whole records' file from the
    // start.
    QFile file(adr().path);
    for (auto _ : state) {
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the table cannot be read");
            break;
        }
        benchmark::DoNotOptimize(file.readAll().size());
        file.close();
    }
}
BENCHMARK(BM_ReadAdrFromPageCache)->Unit(benchmark::kMillisecond);

void BM_KeyedSeek(benchmark::State& state)
{
    auto t = DbfTable::open(adr().path);
    // The tag is looked up once. Each key fills VERSION and CISLO and leaves NR blank. (i*37 %
    // 3000)*2 always lands on an existing even number: i = 1 gives version "2005" and CISLO
    // "1074".
    const DbfTag& tag = t->tag(u"CISLO");
    int i = 0;
    for (auto _ : state) {
        DbfRecord key = t->blankRecord();
        key.setValue(0, QString::fromLatin1(kVersions[i % 5]));
        key.setValue(1, QStringLiteral("%1").arg(1000 + (i * 37 % kRowsPerVersion) * 2));
        const int pos = tag.seekExact(tag.keyFor(key));
        benchmark::DoNotOptimize(pos);
        ++i;
    }
}
BENCHMARK(BM_KeyedSeek)->Unit(benchmark::kMicrosecond);

// Every column of every row, memo texts included, through the row buffer a cursor keeps.
void BM_FullScanAllColumns(benchmark::State& state)
{
    auto t = DbfTable::open(adr().path);
    QVariantList row;
    for (auto _ : state) {
        // Records are numbered from 1; rows marked deleted are skipped.
        for (int r = 1; r <= t->recordCount(); ++r) {
            if (t->isDeleted(r))
                continue;
            // readValues refills the same list on each call rather than building a new one.
            t->readValues(r, row);
            benchmark::DoNotOptimize(row.constData());
        }
    }
    // The item count uses every record, including any that were skipped.
    state.SetItemsProcessed(state.iterations() * t->recordCount());
}
BENCHMARK(BM_FullScanAllColumns)->Unit(benchmark::kMillisecond);

// The same, one value at a time, each a new QVariant.
void BM_FullScanValueByValue(benchmark::State& state)
{
    auto t = DbfTable::open(adr().path);
    // value(r, f) returns a separate QVariant for each call.
    const int fields = t->fieldCount();
    for (auto _ : state) {
        for (int r = 1; r <= t->recordCount(); ++r) {
            if (t->isDeleted(r))
                continue;
            for (int f = 0; f < fields; ++f)
                benchmark::DoNotOptimize(t->value(r, f));
        }
    }
    state.SetItemsProcessed(state.iterations() * t->recordCount());
}
BENCHMARK(BM_FullScanValueByValue)->Unit(benchmark::kMillisecond);

void BM_Append1000ToUserTable(benchmark::State& state)
{
    // One folder holds every round. Each round creates a new file (NL_POL0.dbf, NL_POL1.dbf, …)
    // outside the timing, so appends always start on an empty table.
    QTemporaryDir dir;
    int round = 0;
    const QList<DbfField> fields = {dbfField("ID", DbfFieldType::Character, 20), dbfField("POL", DbfFieldType::Numeric, 8),
                                    dbfField("CISLO", DbfFieldType::Character, 4), dbfField("NR", DbfFieldType::Character, 2),
                                    dbfField("NAZEV", DbfFieldType::Character, 100), dbfField("TEXT", DbfFieldType::Memo)};
    for (auto _ : state) {
        state.PauseTiming();
        auto t = DbfTable::create(dir.filePath(QStringLiteral("NL_POL%1.dbf").arg(round++)), fields,
                                  {CodePage::Cp852,
                                   {{"ID", "ID+STR(POL,8,0)", {}, false, false}, {"CISLO", "CISLO+NR", {}, false, false}}});
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            DbfRecord r = t->blankRecord();
            // ID cycles through 50 values while POL = i, so each ID+POL key is distinct. CISLO
            // runs from 1000 to 1899, and NR and TEXT stay blank.
            r.setValue(0, QStringLiteral("N-%1").arg(i % 50));
            r.setValue(1, i);
            r.setValue(2, QStringLiteral("%1").arg(1000 + i % 900));
            r.setValue(4, QStringLiteral("Látka číslo %1").arg(i));
            t->appendRecord(r);
        }
    }
}
BENCHMARK(BM_Append1000ToUserTable)->Unit(benchmark::kMillisecond);

}  // namespace
