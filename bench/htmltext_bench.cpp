// Linking a whole regulation chapter, as the chapter pages and page forms do before showing it.
#include "core/htmltext.h"

#include <benchmark/benchmark.h>

namespace {

// A chapter of about a megabyte: paragraphs, UN numbers, packaging codes, dates and tables.
QString chapter()
{
    QString text = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    for (int i = 0; i < 2500; ++i) {
        text += QStringLiteral("<h4>4.1.%1.%2 Obaly</h4><p>Podle 6.1.4.%2 a 5.4.1 pro UN %3 a %4, "
                               "obaly 4G, 1A1 nebo 31HA1; třída 6.1, směrnice 1999/45, platí od 1.1.2011.</p>"
                               "<table><tr><td>%5.2.1</td><td>%3</td><td>30 kg</td></tr></table>\n")
                    .arg(i % 20 + 1).arg(i % 90 + 1).arg(1000 + i % 2000).arg(3000 + i % 900).arg(i % 9 + 1);
    }
    return text + QStringLiteral("</body></html>");
}

void BM_LinkRegulationText(benchmark::State& state)
{
    const QString text = chapter();
    for (auto _ : state)
        benchmark::DoNotOptimize(core::LinkRegulationText(text));
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_LinkRegulationText)->Unit(benchmark::kMillisecond);

void BM_AnchorLinksToFiles(benchmark::State& state)
{
    const QString text = core::LinkRegulationText(chapter());
    for (auto _ : state)
        benchmark::DoNotOptimize(core::AnchorLinksToFiles(text));
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_AnchorLinksToFiles)->Unit(benchmark::kMillisecond);

}  // namespace
