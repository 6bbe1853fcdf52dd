/*
 * Tests the printed national consignment note, and for tunnel codes also the older CMR note. Each
 * test fills its own in-memory note source, usually with the fixture note plus extra or trimmed
 * item rows. It then prepares the report and compares whole texts on a prepared page, read through
 * pageTexts. The tests cover captions per language, bracketed tunnel codes, additional entries
 * placed by their position code, the environmental remark, title font sizes, empty notes and a
 * second page.
 */
#include "consignment/nltisk.h"
#include "consignment/qrcmr.h"

#include "tests/consignment/notefixture.h"

#include <gtest/gtest.h>

using namespace consignment;
using namespace notetest;

namespace {

// Builds the national note for one note id and language and prepares it, so PageCount and
// PreparedDocument are filled; the default id is the fixture note's number.
std::unique_ptr<platform::TQuickRep> prepared(MemoryNoteSource& source, const QString& language, const QString& id = "2026/001")
{
    auto report = PrintNationalNote(source, id, false, language, true);
    report->Prepare();
    return report;
}

// Counts only exact matches among the page texts and returns an int, so it compares cleanly with
// int literals in EXPECT_EQ.
int count(const QStringList& texts, const QString& text)
{
    return int(texts.count(text));
}

}  // namespace

// Each listed caption or value must be one whole text on the single page; the streamed argument
// names the text that is missing.
TEST(NationalNoteTest, OnePageWithPartiesVehiclesItemsAndCaptionsOfTheLanguage)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    auto report = prepared(source, "CZ");
    ASSERT_EQ(report->PageCount(), 1);
    const QStringList texts = pageTexts(report->PreparedDocument(), 0);
    for (const char* t : {"NÁKLADNÍ LIST PRO PŘEPRAVU NEBEZPEČNÝCH VĚCÍ", "2026/001", "Strana 1",
                          "Chemické závody Žďár s.r.o.", "Žďár nad Sázavou, 591 01", "Ústí nad Labem, 400 01",
                          "Dopravní společnost Čáslav", "SPZ tahače: 1AB 2345", "SPZ návěsu: 5Z 0001",
                          "ve voze", "osvědčení řidiče", "UN 1203", "BENZÍN MOTOROVÝ", "UN 1005", "2.3(8)",
                          "(D/E)", "Poznámky:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Carrier 1 shows its town alone; carrier 2 has no address and prints empty rows.
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Čáslav")));
    // The absence of the joined "town, postcode" form shows the town is printed without a
    // postcode.
    EXPECT_FALSE(texts.contains(QString::fromUtf8("Čáslav, 286 01")));
}

// Both reports print the same items, so after adding a bare "E" each one must show "(D/E)" twice
// and "(E)" once. No text may start with "((", which would mean a stored bracket got another
// bracket, or be "()", which would mean an empty code got brackets.
TEST(NationalNoteTest, TunnelCodesGetBracketsOnlyWhenBareInThisAndTheOlderCmrNote)
{
    // The fixture stores "(D/E)" twice and an empty code; an older item holds a bare code.
    MemoryNoteSource source;
    addFixtureNote(source);
    // Item 4 stores its tunnel code bare, so the reports must add the brackets themselves.
    source.allItems.push_back(item("2026/001", 4, "1090", "ACETON", "3", "3", "II", "", "E"));
    const std::unique_ptr<platform::TQuickRep> reports[] = {PrintNationalNote(source, "2026/001", false, "CZ", true),
                                                            PrintOldCmrNote(source, "2026/001", "CZ", false, true)};
    // Each report is prepared separately and only its first page is checked.
    for (const auto& report : reports) {
        report->Prepare();
        const QStringList texts = pageTexts(report->PreparedDocument(), 0);
        EXPECT_EQ(count(texts, "(D/E)"), 2);
        EXPECT_EQ(count(texts, "(E)"), 1);
        for (const QString& text : texts)
            EXPECT_FALSE(text.startsWith("((") || text == "()") << text.toStdString();
    }
}

// Uses the fixture's class 1 item in English: its classification code prints as text, and three
// cells print as dashes.
TEST(NationalNoteTest, ClassOneShowsItsCodeAndNoLabels)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    auto report = prepared(source, "EN");
    const QStringList texts = pageTexts(report->PreparedDocument(), 0);
    EXPECT_TRUE(texts.contains("1.1D"));
    // Labels of the explosive and the codes of the two others print as dashes.
    EXPECT_EQ(count(texts, "-----"), 3);
}

// Keeps the first fixture item and adds three items whose TEXT_NAD codes 3, 11 and 12 place TEXT
// differently. Code 3 prints TEXT as its own text, separate from the name. Code 11 prefixes it to
// the name, giving "ODPAD BARVA". Code 12 prints TEXT in place of the item's other columns.
TEST(NationalNoteTest, AdditionalEntriesByTheirPosition)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    // Trimming to one fixture item keeps the other fixture items from adding "9" texts or extra
    // entries to the counts below.
    source.allItems.resize(1);
    Row above = item("2026/001", 2, "1993", "LÁTKA HOŘLAVÁ, KAPALNÁ, J.N.", "3", "3", "III");
    above["TEXT"] = "(xylen)";
    above["TEXT_NAD"] = "3";
    Row inLine = item("2026/001", 3, "1263", "BARVA", "3", "3", "II");
    inLine["TEXT"] = "ODPAD";
    inLine["TEXT_NAD"] = "11";
    Row whole = item("2026/001", 4, "3082", "LÁTKA OHROŽUJÍCÍ ŽIVOTNÍ PROSTŘEDÍ", "9", "9", "III");
    whole["TEXT"] = "Prázdné obaly, nevyčištěné";
    whole["TEXT_NAD"] = "12";
    source.allItems.insert(source.allItems.end(), {above, inLine, whole});
    auto report = prepared(source, "CZ");
    const QStringList texts = pageTexts(report->PreparedDocument(), 0);
    EXPECT_TRUE(texts.contains("(xylen)"));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("LÁTKA HOŘLAVÁ, KAPALNÁ, J.N.")));
    EXPECT_TRUE(texts.contains("ODPAD BARVA"));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Prázdné obaly, nevyčištěné")));
    EXPECT_FALSE(texts.contains("UN 3082")) << "code 12 leaves the other columns empty";
    EXPECT_EQ(count(texts, "9"), 2) << "the column number and the labels, which are still printed";
}

// A second UN 1203 item still yields the remark only once, and the remark must sit directly before
// the fixture's remark text, which is note data and stays Czech under DE captions.
TEST(NationalNoteTest, EnvironmentalRemarkOnceBeforeTheRemarksAndNeverFor3082)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    source.allItems.push_back(item("2026/001", 4, "1203", "BENZÍN", "3", "3", "II"));
    auto report = prepared(source, "DE");
    const QStringList texts = pageTexts(report->PreparedDocument(), 0);
    const int remark = int(texts.indexOf(QString::fromUtf8("Umweltgefährdender Stoff")));
    ASSERT_GE(remark, 0);
    EXPECT_EQ(count(texts, QString::fromUtf8("Umweltgefährdender Stoff")), 1);
    EXPECT_EQ(texts.indexOf(QString::fromUtf8("Křehké, převážet opatrně")), remark + 1);

    // A separate source holding only a 3082 item shows that this number alone never brings in the
    // remark.
    MemoryNoteSource only3082;
    addFixtureNote(only3082);
    only3082.allItems = {item("2026/001", 1, "3082", "LÁTKA", "9", "9", "III")};
    auto plain = prepared(only3082, "DE");
    EXPECT_FALSE(pageTexts(plain->PreparedDocument(), 0).contains(QString::fromUtf8("Umweltgefährdender Stoff")));
}

// The captions are checked after SetLanguage alone, without preparing a report. The ASSERTs prove
// the Czech title has at most 60 characters and the French one more, so the font checks really
// test the 60-character threshold: 12 points up to it, 10 above it, and 10 for the second title
// line as well.
TEST(NationalNoteTest, LongTitlesPrintSmaller)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    TqrnlTisk czech(source), french(source);
    czech.SetLanguage("CZ");
    french.SetLanguage("FR");
    ASSERT_LE(czech.lblTitle->Caption.size(), 60);
    ASSERT_GT(french.lblTitle->Caption.size(), 60);
    EXPECT_EQ(czech.lblTitle->Font.Size, 12);
    EXPECT_EQ(french.lblTitle->Font.Size, 10);
    EXPECT_EQ(french.lblTitle2->Font.Size, 10);
}

// A note row with only an id and a sender number, and no items, must still give one page with its
// number and the remarks caption. No bare ", " text may appear, which shows that an empty town and
// postcode are not joined. The fixture is then added so that the screenshot shows a full note.
TEST(NationalNoteTest, NoteWithoutItemsOrAddressesStillPrints)
{
    MemoryNoteSource source;
    source.notes.rows.push_back({{"ID", "N-77"}, {"ODESILATEL", "42"}});
    auto report = prepared(source, "PL", "N-77");
    ASSERT_EQ(report->PageCount(), 1);
    const QStringList texts = pageTexts(report->PreparedDocument(), 0);
    EXPECT_TRUE(texts.contains("N-77"));
    EXPECT_TRUE(texts.contains("Uwagi:"));
    EXPECT_FALSE(texts.contains(", "));
    addFixtureNote(source);
    screenshot(prepared(source, "CZ")->PreparedDocument(), "national-note");
}

// Eleven items (4 to 14) added to the fixture push the note onto two pages in Slovak. Page 2 must
// repeat the number, carry "Strana 2" and hold the last item, but not the parties.
TEST(NationalNoteTest, LongNotesRepeatTheHeaderWithTheNumberOnEveryPage)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    for (int pol = 4; pol <= 14; ++pol)
        source.allItems.push_back(item("2026/001", pol, "1090", QString("ACETON %1").arg(pol), "3", "3", "II"));
    auto report = prepared(source, "SK");
    ASSERT_EQ(report->PageCount(), 2);
    const QStringList second = pageTexts(report->PreparedDocument(), 1);
    EXPECT_TRUE(second.contains("2026/001"));
    EXPECT_TRUE(second.contains("Strana 2"));
    EXPECT_TRUE(second.contains("ACETON 14"));
    EXPECT_FALSE(second.contains(QString::fromUtf8("Chemické závody Žďár s.r.o."))) << "the parties print on the first page only";
}
