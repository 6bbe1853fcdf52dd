// Start of Velmar to a ready main window on the sample database, as a whole process: start, ready
// (WM_QUERYREADY answers 1), quit through WM_CLOSE; beside it the floor, a bare page-engine window
// that loads one page. Both report the peak resident memory of the started process.
#include "core/companionmessages.h"
#include "platform/ipc/messaging.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The longest a start may take before the benchmark calls it failed.
constexpr int StartLimitMs = 30000;

// Copies a folder with its subfolders; false when any file could not be copied.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
        QFile::setPermissions(target, QFile::permissions(source));
    }
    return true;
}

// Peak resident set of a running process in MB.
double peakMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// A benchmark whose program did not start measures nothing: say so and stop the whole run.
[[noreturn]] void failLoudly(benchmark::State& state, const QString& why, QProcess& process)
{
    process.kill();
    process.waitForFinished();
    std::fprintf(stderr, "%s\n%s\n", qPrintable(why), process.readAllStandardError().constData());
    state.SkipWithError(qPrintable(why));
    std::exit(1);
}

struct Environment {
    Environment()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[6] = "bench";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir runtime;
};

void BM_VelmarStartToReady(benchmark::State& state)
{
    Environment environment;
    QTemporaryDir root;
    // The program folder as an installation lays it out: the programs with their pictures.
    const QString prog = root.path() + "/prog/";
    const QString data = root.path() + "/data/";
    if (!copyTree(QStringLiteral(VELMAR_BIN_DIR), prog) || !copyTree(QStringLiteral(VELMAR_BIN_DIR "/../sampledb"), data)) {
        state.SkipWithError("the installation could not be laid out");
        std::exit(1);
    }
    QFile ini(prog + "ADR.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[Dir]\nAppData=%1\nServer=%1\n").arg(data).toUtf8());
    ini.close();

    double peak = 0;
    for (auto _ : state) {
        QProcess velmar;
        velmar.start(prog + "velmar", {});
        velmar.waitForStarted();
        QElapsedTimer clock;
        clock.start();
        bool ready = false;
        while (!ready && velmar.state() == QProcess::Running && clock.elapsed() < StartLimitMs) {
            if (const auto window = platform::FindWindow(core::ClassMainWindow))
                ready = platform::SendMessage(window, core::WM_QUERYREADY, 0, 0) == 1;
            if (!ready)
                platform::ProcessMessagesFor(5);
        }
        if (!ready)
            failLoudly(state, QStringLiteral("velmar did not become ready"), velmar);
        peak = std::max(peak, peakMegabytes(velmar.processId()));
        platform::PostMessage(platform::FindWindow(core::ClassMainWindow), platform::WM_CLOSE, 0, 0);
        velmar.waitForFinished();
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_VelmarStartToReady)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BarePageEngineWindowFloor(benchmark::State& state)
{
    Environment environment;
    const QString page = QStringLiteral(VELMAR_SOURCE_DIR "/data/pages/1.1.road.en.html");
    double peak = 0;
    for (auto _ : state) {
        QProcess bare;
        bare.start(QStringLiteral(VELMAR_BIN_DIR "/barepage"), {page});
        bare.waitForStarted();
        QElapsedTimer clock;
        clock.start();
        while (!bare.canReadLine() && bare.state() == QProcess::Running && clock.elapsed() < StartLimitMs)
            bare.waitForReadyRead(5);
        if (bare.readLine().trimmed() != "ready")
            failLoudly(state, QStringLiteral("the bare page window did not load its page"), bare);
        peak = std::max(peak, peakMegabytes(bare.processId()));
        bare.terminate();
        bare.waitForFinished();
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_BarePageEngineWindowFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
