// The regulations viewer on a full-size regulation year: about 600 chapter pages, some 12 MB of
// enciphered text. Targets: opening a paragraph (its page deciphered, nothing cached) at most
// 150 ms; a full-text search over every chapter at most 1.5 s the first time and 150 ms repeated.
#include "core/cipher.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "platform/db/ttable.h"
#include "platform/dbase/dbftable.h"
#include "viewers/regulations/chapterbook.h"
#include "viewers/regulations/paragraphpage.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 600 chapters, each grown to at least 20,000 characters.
constexpr int Chapters = 600;
constexpr int ChapterBytes = 20000;

const QStringList Words{"přeprava",  "nebezpečných", "věcí",    "vozidlo",   "kusy",     "obal",     "cisterna",
                        "odesílatel", "dopravce",     "příjemce", "značka",    "tabulka",  "ustanovení", "množství",
                        "kapalina",  "plyn",         "látka",   "předmět",   "osvědčení", "doklad",   "řidič"};

// Holds the run state, the folder with ODKAZY.DBF, the cipher and the open table for the whole
// process. Members are constructed in declaration order, so runScope is built after the run it
// takes.
struct Year {
    // The chapters read the program folder from the run state; it stays empty here.
    core::TRunState run;
    core::TRunStateScope runScope{run};
    QTemporaryDir dir;
    core::TCipherManager cipher;
    platform::TTable table;

    Year()
    {
        cipher.InitKey(core::DefaultDataPassPhrase());
        platform::DbfCreateOptions options;
        options.codePage = platform::CodePage::Utf8;
        options.tags = {platform::DbfTagDef{"ID", "VERSION+ID", {}, false, false},
                        platform::DbfTagDef{"ORDER", "PORADI", {}, false, false}};
        using platform::DbfFieldType;
        auto dbf = platform::DbfTable::create(
            dir.filePath("ODKAZY.DBF"),
            {platform::dbfField("VERSION", DbfFieldType::Character, 5), platform::dbfField("ID", DbfFieldType::Character, 20),
             platform::dbfField("LEVEL", DbfFieldType::Numeric, 2), platform::dbfField("MAIN", DbfFieldType::Logical),
             platform::dbfField("NAZEV_CZ", DbfFieldType::Character, 200), platform::dbfField("PORADI", DbfFieldType::Numeric, 6),
             platform::dbfField("CZ", DbfFieldType::Blob), platform::dbfField("SIZE_CZ", DbfFieldType::Numeric, 10)},
            options);
        // The fixed seed gives the same text on every run.
        QRandomGenerator random(11);
        for (int i = 0; i < Chapters; ++i) {
            // Ten chapters of 60 sections each: i = 0 gives "1.1" and i = 599 gives "10.60".
            const QString id = QStringLiteral("%1.%2").arg(1 + i / 60).arg(1 + i % 60);
            QString text = QStringLiteral("<html><body><h3><a name=\"%1\"></a>%1</h3>").arg(id);
            // Paragraphs of 40 random words, each with an anchor "id.p", are added until the text
            // reaches ChapterBytes characters.
            for (int p = 1; text.size() < ChapterBytes; ++p) {
                text += QStringLiteral("<p><a name=\"%1.%2\"></a>%1.%2 ").arg(id).arg(p);
                for (int w = 0; w < 40; ++w)
                    text += Words[random.bounded(int(Words.size()))] + ' ';
                text += QStringLiteral("</p>\n");
            }
            // Chapters i = 7, 57, …, 557 get the phrase, which makes 12 chapters; this is the hit
            // count FullTextSearchFirstRun checks.
            if (i % 50 == 7)
                text += QStringLiteral("<p>Zvláštní ustanovení 640L</p>");
            text += QStringLiteral("</body></html>");
            const QByteArray plain = text.toUtf8();
            platform::DbfRecord r = dbf->blankRecord();
            r.setValue("VERSION", QStringLiteral("2011"));
            r.setValue("ID", id);
            r.setValue("LEVEL", 2);
            r.setValue("MAIN", true);
            r.setValue("NAZEV_CZ", QStringLiteral("Kapitola %1").arg(id));
            r.setValue("PORADI", i);
            // CZ holds the enciphered bytes and SIZE_CZ the plain UTF-8 size.
            r.setValue("CZ", cipher.CodeBytes(plain));
            r.setValue("SIZE_CZ", plain.size());
            dbf->appendRecord(r);
        }
        // The file is flushed and the writer released before TTable opens the same file.
        dbf->flush();
        dbf.reset();
        table.SetDatabaseName(dir.path());
        table.SetTableName("ODKAZY.DBF");
        table.Open();
    }
};

// Built once on the first call and shared by all three benchmarks.
Year& year()
{
    static Year y;
    return y;
}

void OpenParagraph(benchmark::State& state)
{
    Year& y = year();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new book is made untimed for each iteration, so nothing cached by an earlier iteration
        // is reused.
        auto book = std::make_unique<regulations::TChapterBook>(y.table, nullptr, y.cipher);
        // Paragraph 3 of chapter 1..10, section (n*7) % 60 + 1: n = 0 gives "1.1.3" and n = 1
        // gives "2.8.3".
        const QString paragraph = QStringLiteral("%1.%2.3").arg(1 + n % 10).arg(1 + (n * 7) % 60);
        ++n;
        state.ResumeTiming();
        benchmark::DoNotOptimize(book->ChapterText("2011", "CZ", regulations::ParagraphPage(paragraph)));
    }
}
BENCHMARK(OpenParagraph)->Unit(benchmark::kMillisecond);

void FullTextSearchFirstRun(benchmark::State& state)
{
    Year& y = year();
    for (auto _ : state) {
        state.PauseTiming();
        auto book = std::make_unique<regulations::TChapterBook>(y.table, nullptr, y.cipher);
        state.ResumeTiming();
        // Any result other than 12 hits marks the run as an error.
        const auto hits = book->Search("2011", "CZ", QStringLiteral("ustanovení 640"), false);
        if (hits.size() != 12)
            state.SkipWithError("wrong hits");
    }
}
BENCHMARK(FullTextSearchFirstRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void FullTextSearchRepeated(benchmark::State& state)
{
    Year& y = year();
    // One book serves every iteration. The first search runs untimed, so the loop measures only
    // repeated searches.
    regulations::TChapterBook book(y.table, nullptr, y.cipher);
    book.Search("2011", "CZ", QStringLiteral("ustanovení 640"), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(book.Search("2011", "CZ", QStringLiteral("ZVLÁŠTNÍ ustanovení"), false));
}
BENCHMARK(FullTextSearchRepeated)->Unit(benchmark::kMillisecond);

}  // namespace
