/*
 * Tests the export of an accident record to a Word form. ExportAccidentReportToWord fills text
 * fields, ticks boxes and writes a substance table, and each test reads the docx back as JSON
 * through readDocx: fields by name under "fields", tables under "tables", and reader problems
 * under "errors". WordFixture supplies the settings and the output folder, and records which files
 * were opened and which messages were shown. Each test pairs a set of stored one-character codes
 * with the boxes and texts they must produce.
 */
#include "checks/zonword.h"

#include "tests/support/wordfixture.h"
#include "tests/support/docxread.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace checks;

namespace {

// A road accident as zon.dbf and zon_latky.dbf store it: codes of one character per box.
TAccidentRecord roadAccident()
{
    // DRUH "S" with an empty R_MISTO makes this a road accident, so the test expects road ticked
    // and rail not.
    TAccidentRecord r;
    r.report = {{"ID", "7"}, {"FIRMA", "Dopravní společnost Čáslav"}, {"ADRESA", "Žitná 5, Čáslav"},
                {"KONTAKT", "Jan Novák"}, {"TEL", "+420 327 000 111"}, {"FAX", ""}, {"DRUH", "S"},
                {"REG", "1AB 2345"}, {"DATUM", "2026-03-05"}, {"CAS", "14:30"}, {"R_MISTO", ""},
                {"A_MISTO", "2"}, {"A_MISTO_T", "CZ, D1 km 66"}, {"MISTOPIS", "1010"}, {"POCASI", "000001"},
                {"TEPLOTA", "-3"}, {"POPIS", "0100010"}, {"POPIS_T", "únik z ventilu"}, {"PRICINA", "3"},
                {"PRICINA_T", ""}, {"MRTVI", "0"}, {"MRTVI_P", "0"}, {"ZRANENI", "1"}, {"ZRANENI_P", "2"},
                {"UNIK", "3"}, {"SKODY", "2"}, {"ORGANY", "1"}, {"ORGANY_ANO", "01"}};
    r.substances = {{{"CISLO", "1203"}, {"P3A", "3"}, {"P4", "II"}, {"MNOZSTVI", "12 000 l"}, {"ZADR_PROST", "1"},
                     {"MATERIAL", "ocel"}, {"SELHANI", "2"}},
                    {{"CISLO", "1005"}, {"P3A", "2"}, {"P4", ""}, {"MNOZSTVI", "300 kg"}, {"ZADR_PROST", "4"},
                     {"MATERIAL", "hliník"}, {"SELHANI", "1"}},
                    {{"CISLO", "1830"}, {"P3A", "8"}, {"P4", "II"}, {"MNOZSTVI", "5 kg"}, {"ZADR_PROST", "2"},
                     {"MATERIAL", "PE"}, {"SELHANI", "3"}}};
    return r;
}

}  // namespace

TEST(AccidentWordTest, TextsBoxesAndSubstancesOfARoadAccident)
{
    testutil::WordFixture f(QStringLiteral("DE"));
    const TAccidentRecord record = roadAccident();
    // With true the record's values are filled in. With false, below, a blank form is written and
    // the record may be null.
    const QString file = ExportAccidentReportToWord(&record, QStringLiteral("7"), true, f.settings);
    // The name carries the number passed as the second argument and a date other than the record's
    // DATUM.
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("zon_7_2026-12-14.docx"));
    EXPECT_EQ(f.opened, QStringList{file});
    const QJsonObject read = testutil::readDocx(file);
    const QJsonObject fields = read[QStringLiteral("fields")].toObject();
    // On a road accident train_number keeps the five en spaces it had. Year, month and day are
    // DATUM split into parts, with month and day written without leading zeros.
    const std::pair<const char*, const char*> texts[] = {
        {"name", "Dopravní společnost Čáslav"}, {"licplate", "1AB 2345"}, {"train_number", "\u2002\u2002\u2002\u2002\u2002"}, {"year", "2026"},
        {"month", "3"}, {"day", "5"}, {"time", "14:30"}, {"road_country", "CZ, D1 km 66"}, {"temp", "-3"},
        {"event_desc_oth", "únik z ventilu"}, {"event_reason_oth", ""}, {"hurt_count", "2"}, {"dead_count", "0"}};
    for (const auto& [name, value] : texts)
        EXPECT_EQ(fields[QLatin1String(name)].toString(), QString::fromUtf8(value)) << name;
    // Boxes follow the codes by position. POCASI "000001" ticks weather6 but not weather1, and
    // POPIS "0100010" ticks event_desc2 and event_desc6, where its two 1s stand. MISTOPIS "1010"
    // ticks topo1 and topo3.
    const std::pair<const char*, bool> boxes[] = {
        {"road", true},         {"rail", false},          {"road2", true},         {"road1", false},
        {"topo1", true},        {"topo2", false},         {"topo3", true},         {"weather6", true},
        {"weather1", false},    {"event_desc2", true},    {"event_desc6", true},   {"event_desc1", false},
        {"event_reason3", true}, {"event_reason1", false}, {"dead", false},        {"hurt", true},
        {"nearly", true},       {"yes82", false},         {"gt50", true},          {"lt50", false},
        {"yes", true},          {"no", false},            {"evakuace", false},     {"uzavreni", true}};
    for (const auto& [name, ticked] : boxes)
        EXPECT_EQ(fields[QLatin1String(name)].toBool(), ticked) << name;
    // Table 3 from row 3, one row per substance.
    const QStringList expected[] = {{"1203", "3", "II", "12 000 l", "1", "ocel", "2"},
                                    {"1005", "2", "", "300 kg", "4", "hliník", "1"},
                                    {"1830", "8", "II", "5 kg", "2", "PE", "3"}};
    // docxCell counts tables, rows and columns from 1, so its table 3 is tables[2] here.
    // Substances begin at row 3, so three substances give five rows.
    ASSERT_EQ(read[QStringLiteral("tables")][2].toArray().size(), 5);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(testutil::docxCell(read, 3, row + 3, column + 1), expected[row][column]) << row << column;
    EXPECT_EQ(read[QStringLiteral("errors")].toArray(), QJsonArray());
}

TEST(AccidentWordTest, RailAccidentBlankFormAndMissingReport)
{
    testutil::WordFixture f;
    TAccidentRecord rail;
    // DRUH "Z" ticks rail, R_MISTO "4" ticks rail4 and REG goes to train_number. The empty DATUM
    // leaves the year field as it was.
    rail.report = {{"DRUH", "Z"}, {"REG", "Os 4711"}, {"R_MISTO", "4"}, {"R_TRAT", "010"}, {"DATUM", ""}};
    const QJsonObject fields =
        testutil::readDocx(ExportAccidentReportToWord(&rail, QStringLiteral("8"), true, f.settings))[QStringLiteral("fields")]
            .toObject();
    EXPECT_TRUE(fields[QStringLiteral("rail")].toBool());
    EXPECT_TRUE(fields[QStringLiteral("rail4")].toBool());
    EXPECT_FALSE(fields[QStringLiteral("road")].toBool());
    EXPECT_EQ(fields[QStringLiteral("train_number")].toString(), QStringLiteral("Os 4711"));
    EXPECT_EQ(fields[QStringLiteral("track_nr")].toString(), QStringLiteral("010"));
    EXPECT_EQ(fields[QStringLiteral("year")].toString(), QString(5, QChar(0x2002)));  // no date, left as it was

    // When values are asked for but there is no record, nothing is written and an empty path comes
    // back. Only the blank form adds a file, making two in the folder with the rail export.
    EXPECT_EQ(ExportAccidentReportToWord(nullptr, QStringLiteral("9"), true, f.settings), QString());
    const QString blank = ExportAccidentReportToWord(nullptr, QStringLiteral("9"), false, f.settings);
    EXPECT_EQ(QFileInfo(blank).fileName(), QStringLiteral("zon_2026-12-14.docx"));
    EXPECT_EQ(QDir(f.output.path()).entryList(QDir::Files).size(), 2);
    // None of these exports showed a message, not even the one without a record.
    EXPECT_EQ(f.messages, QStringList());
}
