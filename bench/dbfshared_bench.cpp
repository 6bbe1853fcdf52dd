// One shared table written by several programs at once (tests/programs/dbfstress): rows per second
// for 1, 2 and 4 writers, appending only or also editing and deleting, and rounds of writers killed
// at random moments. Every run ends with python3-dbfread and Perl's XBase checking that no row the
// engine reported written was lost; a run with a fault is reported as an error.
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct StressRun {
    double rowsPerSecond = 0;
    QString failure;
};

StressRun stress(int writers, double seconds, int kills, bool appendOnly)
{
    QTemporaryDir dir;
    QStringList args{QStringLiteral("run"), dir.path(), QString::number(writers), QString::number(seconds),
                     QString::number(kills)};
    if (appendOnly)
        args << QStringLiteral("--append-only");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VELMAR_BIN_DIR "/dbfstress"), args);
    if (!p.waitForFinished(int(seconds * 1000) + 300000))
        return {0, QStringLiteral("dbfstress did not finish")};
    const QString out = QString::fromUtf8(p.readAll());
    if (p.exitCode() != 0)
        return {0, out};
    const qsizetype at = out.indexOf(QStringLiteral("rows_per_s="));
    return {out.mid(at + 11).section(u' ', 0, 0).toDouble(), {}};
}

void report(benchmark::State& state, const StressRun& run)
{
    if (!run.failure.isEmpty())
        state.SkipWithError(run.failure.toStdString().c_str());
    state.counters["rows_per_s"] = run.rowsPerSecond;
}

// range(0): writers; range(1): 1 appends only, 0 also edits and deletes.
void BM_SharedWriters(benchmark::State& state)
{
    StressRun run;
    for (auto _ : state)
        run = stress(int(state.range(0)), 5, 0, state.range(1) != 0);
    report(state, run);
}
BENCHMARK(BM_SharedWriters)
    ->ArgsProduct({{1, 2, 4}, {1, 0}})
    ->ArgNames({"writers", "append_only"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Twenty writers killed by SIGKILL at random moments while four write.
void BM_KilledWriters(benchmark::State& state)
{
    StressRun run;
    for (auto _ : state)
        run = stress(4, 20, 20, false);
    report(state, run);
}
BENCHMARK(BM_KilledWriters)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
