// Start of Velmar to a ready main window on the sample database, as a whole process: start, ready
// (WM_QUERYREADY answers 1), quit through WM_CLOSE. Reports the peak resident memory of the process.
#include "core/companionmessages.h"
#include "platform/ipc/messaging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + "/" + name, to + "/" + name);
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

void BM_VelmarStartToReady(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString prog = root.path() + "/prog/";
    const QString data = root.path() + "/data/";
    QDir().mkpath(prog);
    QFile::copy(QStringLiteral(VELMAR_BIN_DIR "/velmar"), prog + "velmar");
    copyFolder(QStringLiteral(VELMAR_BIN_DIR "/../sampledb"), data);
    QFile ini(prog + "ADR.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[Dir]\nAppData=%1\nServer=%1\n").arg(data).toUtf8());
    ini.close();

    double peak = 0;
    for (auto _ : state) {
        QProcess velmar;
        velmar.start(prog + "velmar", {});
        velmar.waitForStarted();
        bool ready = false;
        while (!ready && velmar.state() == QProcess::Running) {
            if (const auto window = platform::FindWindow(core::ClassMainWindow))
                ready = platform::SendMessage(window, core::WM_QUERYREADY, 0, 0) == 1;
            if (!ready)
                platform::ProcessMessagesFor(5);
        }
        peak = std::max(peak, peakMegabytes(velmar.processId()));
        platform::PostMessage(platform::FindWindow(core::ClassMainWindow), platform::WM_CLOSE, 0, 0);
        velmar.waitForFinished();
        if (!ready)
            state.SkipWithError("velmar did not become ready");
    }
    state.counters["peak_MB"] = peak;
}

}  // namespace

BENCHMARK(BM_VelmarStartToReady)->Unit(benchmark::kMillisecond)->Iterations(5);
