// A consignment note of 20 items exported to the word processor with data, to a saved file.
// Target: at most 300 ms a note.
#include "consignment/noteword.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using Row = QMap<QString, QString>;

// In-memory data set over a vector of field maps. First and Next move a cursor, and Eof turns true
// once the cursor passes the last row, so an empty vector is at its end right away. FieldText
// gives an empty string for a field the current row does not hold.
class Rows : public platform::TQRDataSet {
public:
    std::vector<Row> rows;
    size_t at = 0;
    void First() override { at = 0; }
    void Next() override { ++at; }
    bool Eof() const override { return at >= rows.size(); }
    QString FieldText(const QString& field) const override { return rows.at(at).value(field); }
};

// Report source that answers every lookup from fixed rows. Each note and address is found, the
// hazard test is always true, and Text returns its key unchanged, so the timed export reads no
// tables and only builds the document.
class Source : public consignment::TNoteReportSource {
public:
    Source()
    {
        note.rows = {{{"ID", "B/20"}, {"ODESILATEL", "1"}, {"PRIJEMCE", "1"}, {"NAKLADKA", "1"}, {"VYKLADKA", "1"},
                      {"DOPRAVCE1", "1"}, {"D1_SPZ_TV", "1AB 2345"}, {"POZNAMKY", "Křehké"}}};
        address.rows = {{{"ID", "1"}, {"NAZEV", "Chemické závody Žďár s.r.o."}, {"ULICE", "Průmyslová 12"},
                         {"MESTO", "Žďár nad Sázavou"}, {"PSC", "591 01"}}};
        // Adds twenty items. Every fourth one (4, 8, 12, 16, 20) gets TEXT "ODPAD" and TEXT_NAD
        // "5", and the others get empty strings, so both kinds of row are exported.
        for (int i = 1; i <= 20; ++i)
            items.rows.push_back({{"POL", QString::number(i)}, {"CISLO", "1203"}, {"NAZEV", "BENZÍN MOTOROVÝ"},
                                  {"P3A", "3"}, {"P4", "II"}, {"P5", "3"}, {"P15A", "(D/E)"}, {"DRUH_OBALU", "sud"},
                                  {"POCET_KS", "4"}, {"BRUTTO", "210"}, {"HMOTNOST", "800"}, {"OBJEM", "1,2"},
                                  {"TEXT", i % 4 == 0 ? "ODPAD" : ""}, {"TEXT_NAD", i % 4 == 0 ? "5" : ""}});
    }
    bool FindNote(const QString&) override { return true; }
    platform::TQRDataSet& Note() override { return note; }
    void OpenItems(const QString&) override {}
    platform::TQRDataSet& Items() override { return items; }
    bool FindAddress(const QString&) override { return true; }
    platform::TQRDataSet& Addresses() override { return address; }
    bool EnvironmentHazard(const QString&, const QString&) override { return true; }
    QString Text(const QString& key, const QString&, const QString&) override { return key; }

    Rows note, items, address;
};

// The application object, output folder, source and settings are built once, outside the timed
// loop. Each pass exports note "B/20" with its data and removes the file, so the folder does not
// grow. cmr picks the international form instead of the national one.
void exportNote(benchmark::State& state, bool cmr)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTemporaryDir output;
    Source source;
    consignment::TWordExport settings;
    settings.templateDir = QStringLiteral(VELMAR_BIN_DIR "/doc");
    settings.outputDir = output.path();
    settings.language = QStringLiteral("CZ");
    settings.text = [](const QString& key) { return key; };
    settings.open = [](const QString&) { return true; };
    for (auto _ : state) {
        const QString file = consignment::ExportNoteToWord(source, QStringLiteral("B/20"), cmr, true, settings);
        // An empty path means no document was written; the run is reported with this error instead
        // of a time.
        if (file.isEmpty())
            state.SkipWithError("no document was made");
        QFile::remove(file);
    }
}

void BM_NationalNote20Items(benchmark::State& state) { exportNote(state, false); }
void BM_CmrNote20Items(benchmark::State& state) { exportNote(state, true); }

}  // namespace

BENCHMARK(BM_NationalNote20Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmrNote20Items)->Unit(benchmark::kMillisecond);
