// A scripted installation of the whole system from the medium the build made: the cabinet unpacked
// and checked, every program, table and picture copied, the settings and the record written, the
// links made. Target: 10 s on 2 cores.
#include "installer/installation.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

void BM_ScriptedInstall(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        QDir().mkpath(root.path() + "/tmp");
        state.ResumeTiming();
        installer::TInstallRequest request;
        request.medium = installer::TInstallMedium::At(VELMAR_BIN_DIR);
        request.programDir = root.path() + "/opt/Velmar2011DE/";
        request.dataDir = root.path() + "/var/lib/Velmar2011DE/dbf/";
        request.shared = ::geteuid() == 0;
        request.tempDir = root.path() + "/tmp/";
        request.language = "EN";
        installer::Install(request);
        installer::CreateLinks({{"ADR", "Velmar", "Regulations", "Packagings"}, request.programDir, {},
                                root.path() + "/usr/local/share/applications/"});
        state.PauseTiming();
        root.remove();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScriptedInstall)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
