// The packagings viewer's search builds the page of every code of the year: the explanation from
// LANG.dbf texts and the regulation extract from a deciphered chapter. Measured on the sample
// database (16 codes of 2011) for the texts of one language.
#include "core/cipher.h"
#include "core/cipheredtext.h"
#include "core/datapassphrase.h"
#include "core/htmltext.h"
#include "core/langtext.h"
#include "platform/db/tfield.h"
#include "platform/db/ttable.h"
#include "viewers/packagings/packagingpage.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// Opens the sample's language, chapter and packaging tables on their tags, plus the cipher used to
// read the chapters.
struct SampleTables {
    core::TCipherManager cipher;
    platform::TTable lang, chapters, packagings;

    SampleTables()
    {
        cipher.InitKey(core::DefaultDataPassPhrase());
        const QString folder = QDir(QStringLiteral(VELMAR_BIN_DIR "/../sampledb")).absolutePath();
        // Each tuple gives a table its file name and the index tag it is opened on.
        for (auto [table, name, tag] : {std::tuple{&lang, "LANG.dbf", "NAME"}, std::tuple{&chapters, "ODKAZY.DBF", "ID"},
                                        std::tuple{&packagings, "Obaly.dbf", "ID"}}) {
            table->SetDatabaseName(folder);
            table->SetTableName(QString::fromLatin1(name));
            table->SetIndexName(QString::fromLatin1(tag));
            table->Open();
        }
        // Restricts the walk to the 2011 codes, which number 16 in the sample.
        packagings.SetFilter(QStringLiteral("VERSION=2011"));
        packagings.SetFiltered(true);
    }
};

// Each iteration builds the page of every filtered code. The pages count accumulates over all
// iterations.
void SearchPagesOfAllCodes(benchmark::State& state)
{
    SampleTables t;
    const QString language = QStringLiteral("EN");
    int pages = 0;
    for (auto _ : state) {
        for (t.packagings.First(); !t.packagings.Eof(); t.packagings.Next()) {
            // Values are trimmed so that the padding of fixed-width fields does not reach the
            // page.
            auto value = [&t](const char* name) { return t.packagings.FieldByName(QString::fromLatin1(name))->AsString().trimmed(); };
            const packagings::TPackagingRow row{value("ID"), value("TYPE"), value("DESC1"), value("DESC2"), value("ODKAZ")};
            QString chapter;
            // Looks up the chapter by 2011 plus the first three characters of ODKAZ. If it is not
            // found, the chapter stays empty and the extract is made from an empty text.
            if (t.chapters.FindKey({QStringLiteral("2011"), row.ODKAZ.left(3)}))
                chapter = core::ReadCipheredBlob(t.chapters, t.cipher, language, false);
            const QString extract = core::LinkRegulationText(packagings::RegulationExtract(chapter, row.ODKAZ));
            const auto page = packagings::ComposePackagingPage(
                row, [&](const QString& key) { return core::LangText(t.lang, key, QStringLiteral("obaly"), language); },
                core::LangText(t.lang, QStringLiteral("SExample"), QStringLiteral("cases"), language), QStringLiteral("un.gif"),
                core::AnchorLinksToFiles(extract));
            // Searching the lower-cased page keeps the composed page in use. DoNotOptimize stops
            // the work from being dropped.
            benchmark::DoNotOptimize(packagings::AsciiLower(page.page).contains(QStringLiteral("hydraulic")));
            ++pages;
        }
    }
    // kIsRate divides by the elapsed time, so the counter reports pages per second.
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(SearchPagesOfAllCodes)->Unit(benchmark::kMillisecond);

}  // namespace
