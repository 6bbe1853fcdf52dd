/*
 * Tests the printed consignment notes. PrintCmrNote builds the current form in two languages and
 * PrintOldCmrNote the older form, and each test prepares the report and inspects its text commands
 * page by page. The note comes from addFixtureNote on an in-memory source. pageTexts and the local
 * colorOf read what each page prints and in which font colour. The cases cover the copies and
 * their colours, bilingual captions, which note values reach the form, frame widths, the emblem
 * footer and LightenColor; two tests also store a screenshot of the prepared document.
 */
#include "consignment/qrcmr.h"
#include "consignment/qrcmr2012.h"

#include "platform/color.h"
#include "tests/consignment/notefixture.h"

#include <gtest/gtest.h>

using namespace consignment;
using namespace notetest;

namespace {

// Prepares the report so that its pages exist before the caller reads PreparedDocument; the caller
// owns the returned report.
std::unique_ptr<platform::TQuickRep> prepared(MemoryNoteSource& source, const QString& first, const QString& second)
{
    auto report = PrintCmrNote(source, "2026/001", first, second, true, Qt::red, false);
    report->Prepare();
    return report;
}

QColor colorOf(const platform::TQRPreparedDocument& doc, int page, const QString& text)
{
    // Returns the font colour of the first text command on the page whose text matches exactly. If
    // none matches it returns an invalid QColor, which compares unequal to any real colour.
    for (const platform::TQRPrintCommand& c : doc.pages.at(page).commands)
        if (c.kind == platform::TQRPrintCommand::Text && c.text == text)
            return c.font.Color;
    return {};
}

}  // namespace

TEST(CmrNoteTest, SevenCopiesThreeInColourWithNumberAndCaption)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    auto report = prepared(source, "CZ", "DE");
    const platform::TQRPreparedDocument& doc = report->PreparedDocument();
    ASSERT_EQ(doc.PageCount(), 7);
    const struct {
        std::uint32_t color;
        const char* number;
        const char* caption;
    } copies[] = {{0x7266B2, "1", "Výtisk pro odesílatele"}, {0xCF8056, "2", "Výtisk pro příjemce"},
                  {0x849563, "3", "Výtisk pro dopravce"}};
    // Pages 0 to 2 are the coloured copies, each with its own caption colour, number and copy
    // caption. The constants are in blue-green-red order for colorFromBgr. Pages 3 to 6 print
    // captions in black.
    for (int page = 0; page < 7; ++page) {
        const QStringList texts = pageTexts(doc, page);
        const QColor expected = page < 3 ? platform::colorFromBgr(copies[page].color) : QColor(Qt::black);
        EXPECT_EQ(colorOf(doc, page, QString::fromUtf8("1 Odesílatel (jméno, adresa, stát)")), expected) << page;
        EXPECT_EQ(colorOf(doc, page, "Chemické závody Žďár s.r.o."), QColor(Qt::black)) << "values stay black";
        for (int other = 0; other < 3; ++other) {
            // Each copy caption appears on its own page only, so none of them appears on pages 3
            // to 6.
            EXPECT_EQ(texts.contains(QString::fromUtf8(copies[other].caption)), other == page) << page;
        }
        if (page < 3) {
            EXPECT_TRUE(texts.contains(copies[page].number));
        }
    }
}

TEST(CmrNoteTest, TwoLanguagesWithoutTheBoxNumberOnTheSecondLine)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    const QStringList texts = pageTexts(prepared(source, "CZ", "EN")->PreparedDocument(), 0);
    for (const char* t : {"1 Odesílatel (jméno, adresa, stát)", "Sender (name, address, country)",
                          "16 Dopravce (jméno, adresa, stát)", "Carrier (name, address, country)", "Místo / Place",
                          "Zůstatek-Balance", "21 Vyhotoveno v / Established in", "dne / on", "UN", "CZ"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Same language twice: the same texts, the second without its number.
    const QStringList same = pageTexts(prepared(source, "EN", "EN")->PreparedDocument(), 0);
    // With EN twice, the caption appears once with its number for the first language and once
    // without it as the second line.
    EXPECT_TRUE(same.contains("11 Gross weight in kg"));
    EXPECT_TRUE(same.contains("Gross weight in kg"));
}

TEST(CmrNoteTest, PartiesItemsVehicleAndTheBilingualRemark)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    source.allItems.push_back(item("2026/001", 4, "1090", "ACETON", "3", "3", "II"));
    auto report = prepared(source, "CZ", "EN");
    const QStringList texts = pageTexts(report->PreparedDocument(), 0);
    for (const char* t : {"2026/001", "Chemické závody Žďár s.r.o.", "Průmyslová 12", "Žďár nad Sázavou, 591 01",
                          "Překladiště Děčín, Labská 44, Děčín, 405 02", "Sklad Kolín, Nádražní 3, Kolín, 280 02",
                          "1203", "BENZÍN MOTOROVÝ", "II", "1005", "AMONIAK, BEZVODÝ", "0081", "1.1D", "1AB 2345",
                          "4P 7788 / 5Z 0001", "Látka ohrožující životní prostředí / Umweltgefährdender Stoff"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texts.contains("ACETON")) << "the form has three item rows";
}

TEST(CmrNoteTest, HeavyFramesAreThinWhenKeptForThePdf)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    auto* form = new TfrmCMR2012(source);
    const std::unique_ptr<platform::TQuickRep> design(form->qrCMR2012);
    // The first heavy frame is 8 wide in the design, while the report built by PrintCmrNote has
    // shp16 at width 2.
    EXPECT_EQ(form->Layout.HeavyFrames[0]->Pen.Width, 8);
    auto kept = PrintCmrNote(source, "2026/001", "CZ", "EN", true, Qt::red, false);
    const auto* frame = kept->findChild<platform::TQRShape*>("shp16");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Pen.Width, 2);
    kept->Prepare();
    screenshot(kept->PreparedDocument(), "cmr-note");
}

TEST(CmrNoteTest, LightenColorStopsAt255)
{
    EXPECT_EQ(LightenColor(QColor(0xB2, 0x66, 0x72), 30), QColor(0xD0, 0x84, 0x90));
    EXPECT_EQ(LightenColor(QColor(250, 0, 240), 30), QColor(255, 30, 255));
}

TEST(OldCmrNoteTest, EveryItemWithGermanSecondLinesUnlessEnglishOrGerman)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    // TEXT and TEXT_NAD make this item print the entry text "Prázdné obaly" in place of its UN
    // number and name.
    Row replaced = item("2026/001", 4, "1090", "ACETON", "3", "3", "II");
    replaced["TEXT"] = QString::fromUtf8("Prázdné obaly");
    replaced["TEXT_NAD"] = "12";
    source.allItems.push_back(replaced);
    auto czech = PrintOldCmrNote(source, "2026/001", "CZ", false, true);
    czech->Prepare();
    ASSERT_EQ(czech->PageCount(), 1);
    const QStringList texts = pageTexts(czech->PreparedDocument(), 0);
    for (const char* t : {"UN 1203", "BENZÍN MOTOROVÝ", "3", "UN 1005", "2.3(8)", "UN 0081", "-----", "1.1D", "(D/E)",
                          "Prázdné obaly", "1 Odesílatel (jméno, adresa, stát)", "Absender (Name, Anschrift, Land)",
                          "Kód tunelu", "Strana 1", "Dopravní společnost Čáslav",
                          "Látka ohrožující životní prostředí / Umweltgefährdender Stoff"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texts.contains("UN 1090")) << "the entry stands for the whole line";
    EXPECT_FALSE(texts.contains("ACETON"));

    // For EN and DE the German second lines are left out, and only the numbered first line in that
    // language is printed.
    for (const char* language : {"EN", "DE"}) {
        auto report = PrintOldCmrNote(source, "2026/001", language, false, true);
        report->Prepare();
        const QStringList lines = pageTexts(report->PreparedDocument(), 0);
        EXPECT_TRUE(lines.contains(language == QString("EN") ? "1 Sender (name, address, country)" : "1 Absender (Name, Anschrift, Land)"));
        EXPECT_FALSE(lines.contains("Absender (Name, Anschrift, Land)")) << language;
    }
}

TEST(OldCmrNoteTest, KeptReportCarriesTheEmblemInThePageFooter)
{
    MemoryNoteSource source;
    addFixtureNote(source);
    auto kept = PrintOldCmrNote(source, "2026/001", "CZ", false, true);
    kept->Prepare();
    // The emblem text prints once on the page, and the footer band that carries it is enabled.
    EXPECT_EQ(pageTexts(kept->PreparedDocument(), 0).count("CMR"), 1);
    const auto* footer = kept->findChild<platform::TQRBand*>("PageFooterBand1");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->Enabled);
    screenshot(kept->PreparedDocument(), "cmr-note-older");
}
