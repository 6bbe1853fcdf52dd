// The search box on a generated full-size adr.dbf (15,000 rows over five versions, names enciphered
// in memo columns): a UN number typed (the key look-up and the list of its entries), and the scans of
// the name searches, which decipher the name of every row of the shown year.
#include "core/cipher.h"
#include "core/datapassphrase.h"
#include "mainwindow/substancesearch.h"
#include "platform/dbase/dbftable.h"
#include "platform/db/ttable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Five versions of 3,000 rows each make 15,000 rows.
const char* const kVersions[] = {"2004", "2005", "2007", "2009", "2011"};
constexpr int kRowsPerVersion = 3000;

// Built once through data() and shared by all three benchmarks.
struct Data {
    QTemporaryDir dir;
    core::TCipherManager cipher;
    TTable adr;
    TTable synonyms;
    std::unique_ptr<mainwindow::TSubstanceSearch> search;

    Data()
    {
        cipher.InitKey(core::DefaultDataPassPhrase());
        DbfCreateOptions options;
        options.codePage = CodePage::Utf8;
        // One tag named CISLO, keyed on VERSION+CISLO+NR.
        options.tags = {{"CISLO", "VERSION+CISLO+NR", {}, false, false}};
        QList<DbfField> fields{dbfField("VERSION", DbfFieldType::Character, 4),
                               dbfField("CISLO", DbfFieldType::Character, 4),
                               dbfField("NR", DbfFieldType::Character, 2),
                               dbfField("P3A", DbfFieldType::Character, 5),
                               dbfField("P3B", DbfFieldType::Character, 5),
                               dbfField("P4", DbfFieldType::Character, 5),
                               dbfField("ADRONLY", DbfFieldType::Logical),
                               dbfField("RIDONLY", DbfFieldType::Logical)};
        for (const char* lang : {"CZ", "EN", "DE", "FR", "SK", "PL", "RID"})
            fields.append(dbfField(lang, DbfFieldType::Memo));
        {
            auto table = DbfTable::create(dir.filePath("adr.dbf"), fields, options);
            // The options are reused for the synonym table, with a tag on VERSION+ID. They are
            // changed only after adr.dbf has been created with its own tag.
            options.tags = {{"ID", "VERSION+ID", {}, false, false}};
            auto syn = DbfTable::create(dir.filePath("SYNONYM.DBF"),
                                        {dbfField("VERSION", DbfFieldType::Character, 4),
                                         dbfField("ID", DbfFieldType::Character, 4),
                                         dbfField("SYNONYMA", DbfFieldType::Memo)},
                                        options);
            for (const char* version : kVersions)
                for (int i = 0; i < kRowsPerVersion; ++i) {
                    // Every third UN number carries three entries, as 1202 does.
                    const int un = 1000 + i / 3 * 3;
                    const QString nr = i % 3 == 0 ? QString() : QString::number(i % 3);
                    DbfRecord r = table->blankRecord();
                    r.setValue("VERSION", version);
                    r.setValue("CISLO", QString::number(un));
                    r.setValue("NR", nr);
                    r.setValue("P3A", "3");
                    r.setValue("P3B", "F1");
                    r.setValue("P4", "II");
                    // The name holds the number and NR. For example, "LÁTKA ČÍSLO 2200 1, KAPALNÁ,
                    // J.N. (CZ)". With an empty NR, the comma follows a space.
                    for (const char* lang : {"CZ", "EN", "DE", "FR", "SK", "PL", "RID"})
                        r.setValue(lang, cipher.EncodeString(QStringLiteral("LÁTKA ČÍSLO %1 %2, KAPALNÁ, J.N. (%3)")
                                                                 .arg(un)
                                                                 .arg(nr)
                                                                 .arg(QLatin1String(lang))));
                    table->appendRecord(r);
                    // Only the entry with an empty NR gets a synonym row, giving one per number
                    // and version. For example, "synonymum 2200".
                    if (nr.isEmpty()) {
                        DbfRecord s = syn->blankRecord();
                        s.setValue("VERSION", version);
                        s.setValue("ID", QString::number(un));
                        s.setValue("SYNONYMA", cipher.EncodeString(QStringLiteral("synonymum %1").arg(un)));
                        syn->appendRecord(s);
                    }
                }
        }
        // Opens a table read-only on the given tag.
        const auto open = [&](TTable& t, const char* file, const char* tag) {
            t.SetDatabaseName(dir.path());
            t.SetTableName(file);
            t.SetIndexName(tag);
            t.SetReadOnly(true);
            t.Open();
        };
        open(adr, "adr.dbf", "CISLO");
        open(synonyms, "SYNONYM.DBF", "ID");
        // The filter limits every search to the 3,000 rows of 2011. First positions the table on
        // the first of them.
        adr.SetFilter("VERSION=2011");
        adr.SetFiltered(true);
        adr.First();
        search = std::make_unique<mainwindow::TSubstanceSearch>(adr, synonyms, cipher);
        search->setContext("2011", 0, "CZ", "CZ");
    }
};

Data& data()
{
    static Data d;
    return d;
}

void BM_SearchByNumber(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        // Looks up number 2200, which has exactly three 2011 entries.
        const auto outcome = d.search->Search(mainwindow::TSearchMode::ByNumber, "2200", 1);
        if (outcome.entries.size() != 3)
            state.SkipWithError(("wrong entries: " + std::to_string(outcome.entries.size())).c_str());
    }
}
BENCHMARK(BM_SearchByNumber)->Unit(benchmark::kMillisecond);

void BM_SearchByName(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        // Deciphers the name of each 2011 row. Three names contain "cislo 2200 " up to diacritics
        // and case.
        const auto outcome = d.search->Search(mainwindow::TSearchMode::ByName, "cislo 2200 ", 1);
        if (outcome.entries.size() != 3)
            state.SkipWithError(("wrong entries: " + std::to_string(outcome.entries.size())).c_str());
    }
}
BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond);

void BM_SearchByNameAndSynonyms(benchmark::State& state)
{
    Data& d = data();
    for (auto _ : state) {
        // The single synonym row of 2200 must lead to all three of that number's entries.
        const auto outcome = d.search->Search(mainwindow::TSearchMode::ByNameAndSynonyms, "synonymum 2200", 1);
        if (outcome.entries.size() != 3)
            state.SkipWithError(("wrong entries: " + std::to_string(outcome.entries.size())).c_str());
    }
}
BENCHMARK(BM_SearchByNameAndSynonyms)->Unit(benchmark::kMillisecond);

}  // namespace
