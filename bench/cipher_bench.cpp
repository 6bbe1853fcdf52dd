// The data cipher at the sizes the programs meet: a name search deciphers the name of every entry
// of one year's list (about 3,000), a chapter page is up to a few hundred kilobytes.
// Target: a whole year's names well under 100 ms; a page within the kept key stream at 500 MB/s or more.
#include "core/cipher.h"
#include "core/datapassphrase.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

core::TCipherManager& manager()
{
    static core::TCipherManager cm;
    if (!cm.Initialized())
        cm.InitKey(core::DefaultDataPassPhrase());
    return cm;
}

void DecodeOneYearOfNames(benchmark::State& state)
{
    std::vector<QString> stored;
    for (int i = 0; i < 3000; ++i)
        stored.push_back(manager().EncodeString(
            QStringLiteral("LÁTKA OHROŽUJÍCÍ ŽIVOTNÍ PROSTŘEDÍ, KAPALNÁ, J.N. č. %1 (přípravek)").arg(i)));
    for (auto _ : state)
        for (const QString& s : stored)
            benchmark::DoNotOptimize(manager().DecodeString(s));
    state.SetItemsProcessed(state.iterations() * qint64(stored.size()));
}
BENCHMARK(DecodeOneYearOfNames)->Unit(benchmark::kMillisecond);

void DecodeChapterPage(benchmark::State& state)
{
    const QByteArray page = manager().CodeBytes(QByteArray(state.range(0), 'x'));
    for (auto _ : state)
        benchmark::DoNotOptimize(manager().CodeBytes(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(DecodeChapterPage)->Arg(300 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
