/*
 * Tests how the report engine lays out bands and components into prepared pages of print commands,
 * mostly through the shared fixture. Each test prepares a report and then inspects the text,
 * image, shape and line commands on each page for order, count, position and properties. Other
 * tests cover the flags and events that decide whether a report or band prints, the strings band,
 * landscape pages, label auto-size, Qt property access, font mapping and picture loading errors.
 */
#include "reportfixture.h"

#include "platform/report/qrfonts.h"

#include "platform/report/qrerror.h"

#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using namespace reporttest;

namespace {

// The text must occur as a whole entry, not just inside one.
int countOf(const QStringList& texts, const QString& text)
{
    return int(texts.count(text));
}

// Returns the largest bottom edge, in mm, among the text commands that start with the prefix. It
// returns 0 when the page has none.
double lowestTextBottom(const TQRPreparedPage& page, const QString& prefix)
{
    double bottom = 0;
    for (const TQRPrintCommand& c : page.commands)
        if (c.kind == TQRPrintCommand::Text && c.text.startsWith(prefix))
            bottom = qMax(bottom, c.rect.bottom());
    return bottom;
}

}  // namespace

TEST(QuickRep, BandsPrintInOrderAndRowsRunOverPages)
{
    // With 80 detail rows the report runs past two pages. The page start and end events fire once
    // for each page.
    auto f = makeFixture(80);
    f->report->Prepare();
    const TQRPreparedDocument& doc = f->report->PreparedDocument();
    const int pages = doc.PageCount();
    ASSERT_GT(pages, 2);
    EXPECT_EQ(f->startPages, pages);
    EXPECT_EQ(f->endPages, pages);

    const QStringList all = allTexts(doc);
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(countOf(all, QStringLiteral("Položka %1").arg(i)), 1) << i;
    // Rows 1 to 40 are group A and rows 41 to 80 are group B, so the group header and group footer
    // each print twice.
    EXPECT_EQ(countOf(all, "Skupina"), 2);
    EXPECT_EQ(countOf(all, "Konec skupiny"), 2);
    // The title band prints once, on the first page only.
    EXPECT_EQ(countOf(all, "Boční text"), 1);
    EXPECT_TRUE(pageTexts(doc, 0).contains("Boční text"));

    // Page height 297 mm, less 10 mm, less the 20-unit footer band converted to mm. No detail row
    // may reach into that footer area.
    const double footerTop = 297 - 10 - designToMm(20);
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = pageTexts(doc, p);
        EXPECT_EQ(countOf(texts, QStringLiteral("NÁKLADNÍ LIST – Żółć")), 1);
        EXPECT_EQ(countOf(texts, "Název"), 1);
        // The header shows "Strana " before the page number and "z " before the page count, both
        // filled after the page count is known.
        EXPECT_TRUE(texts.contains(QStringLiteral("Strana %1").arg(p + 1))) << "page number " << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("z %1").arg(pages))) << "page count " << p;
        // The footer text shows the caption the end-page event left for this page.
        EXPECT_EQ(texts.last(), QStringLiteral("Strana %1").arg(p + 1));
        EXPECT_LE(lowestTextBottom(doc.pages[p], "Položka"), footerTop + 1e-6) << p;
    }
    // The summary memo prints once, after the last row, so its text is on the last page. The words
    // are joined first because the memo may wrap onto several lines.
    EXPECT_TRUE(pageTexts(doc, pages - 1).join(' ').contains(QStringLiteral("Poznámka: přeprava")));
}

TEST(QuickRep, CommandsCarryComponentProperties)
{
    auto f = makeFixture(2);
    f->report->Prepare();
    const TQRPreparedDocument& doc = f->report->PreparedDocument();
    // Each flag is overwritten by every later matching command, so the last matching command on
    // the page decides it.
    bool rotated = false, jpeg = false, circle = false;
    for (const TQRPrintCommand& c : doc.pages[0].commands) {
        if (c.kind == TQRPrintCommand::Text && c.text == "Boční text")
            rotated = c.rotation == 90;
        if (c.kind == TQRPrintCommand::Image)
            jpeg = doc.pictureData(c.image) == smallJpeg() && qAbs(c.rect.width() - designToMm(80)) < 1e-9;
        if (c.kind == TQRPrintCommand::Ellipse)
            circle = c.penColor == QColor(0x00, 0x80, 0xFF) && qAbs(c.penWidth - designToMm(4)) < 1e-9;
        if (c.kind == TQRPrintCommand::Text && c.text == "Název") {
            EXPECT_TRUE(c.font.Underline);
        }
        // A vertical line has zero width, and only the disabled child band draws one, so any such
        // command means that band printed.
        if (c.kind == TQRPrintCommand::Line && c.rect.width() == 0)
            ADD_FAILURE() << "a disabled child band printed";
    }
    EXPECT_TRUE(rotated);
    EXPECT_TRUE(jpeg) << "the JPEG must reach the prepared page unchanged";
    EXPECT_TRUE(circle);
}

TEST(QuickRep, MemoStretchesItsBandAndWrapsAtWords)
{
    auto f = makeFixture(2);
    f->remarks->Lines = {QStringLiteral("jedna dva tři čtyři pět šest sedm osm devět deset jedenáct dvanáct"),
                         QStringLiteral("druhý řádek")};
    f->report->Prepare();
    const QStringList& lines = f->remarks->PrintedLines();
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines.last(), "druhý řádek");
    // Every wrapped line must fit the memo's 200-unit width.
    for (const QString& line : lines)
        EXPECT_LE(reportTextWidth(f->remarks->Font, line), designToMm(200) + 1e-6) << line.toStdString();
    // Removing all spaces from both sides shows that wrapping neither lost nor added characters,
    // wherever the line breaks fell.
    EXPECT_EQ(lines.join(' ').remove(' '), f->remarks->Lines.join("").remove(' '));
}

TEST(QuickRep, PrintingIsDecidedByEventsAndFlags)
{
    struct Case {
        const char* name;
        int rows;
        bool printIfEmpty;
        bool printReport;
        int pages;
    } cases[] = {
        {"empty data, print anyway", 0, true, true, 1},
        {"empty data, print nothing", 0, false, true, 0},
        {"report event says no", 3, true, false, 0},
        {"ordinary", 3, true, true, 1},
    };
    for (const Case& c : cases) {
        auto f = makeFixture(c.rows);
        f->report->PrintIfEmpty = c.printIfEmpty;
        // c is captured by reference, which is safe because Prepare runs in the same iteration.
        f->report->BeforePrint = [&c](TQuickRep*, bool& print) { print = c.printReport; };
        f->report->Prepare();
        // Zero rows with PrintIfEmpty gives one page. A report event that says no gives none, even
        // when there is data.
        EXPECT_EQ(f->report->PageCount(), c.pages) << c.name;
    }
}

TEST(QuickRep, BandEventsAndForcedPages)
{
    auto f = makeFixture(4);
    TQRBand* detail = f->report->findChild<TQRBand*>("Detail");
    ASSERT_TRUE(detail);
    int seen = 0;
    // The event prints only every second row: row 1 is seen as 1 (odd, skipped), row 2 as 2
    // (printed).
    detail->BeforePrint = [&](TQRBand*, bool& print) { print = ++seen % 2 == 0; };
    f->report->Prepare();
    QStringList texts = allTexts(f->report->PreparedDocument());
    EXPECT_FALSE(texts.contains("Položka 1"));
    EXPECT_TRUE(texts.contains("Položka 2"));

    detail->BeforePrint = nullptr;
    // Clearing the event prints every row again.
    detail->ForceNewPage = true;
    f->report->Prepare();
    EXPECT_EQ(f->report->PageCount(), 5);  // title and group header, then one page per row
}

TEST(QuickRep, StringsBandPrintsOncePerItem)
{
    TQuickRep rep;
    // The band is 277 mm tall, so each of the three items fills a page.
    TQRStringsBand* copies = rep.AddStringsBand("QRStringsBand1", mmToDesign(277), {"1", "2", "3"});
    TQRLabel* copy = copies->AddLabel("lblCopy", 0, 0, QString());
    copy->OnPrint = [copies](TQRPrintable*, QString& v) { v = "Kopie " + copies->Item(); };
    QStringList colours;
    // The start-page event runs before the page's bands, so the colour it sets is the one used for
    // that page's label.
    rep.OnStartPage = [&](TQuickRep* r) { copy->Font.Color = r->PageNumber() == 1 ? Qt::red : Qt::black; };
    rep.Prepare();
    ASSERT_EQ(rep.PageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(pageTexts(rep.PreparedDocument(), p), QStringList{QStringLiteral("Kopie %1").arg(p + 1)});
    // The label is the page's only command, so back() is its text command.
    EXPECT_EQ(rep.PreparedDocument().pages[0].commands.back().font.Color, QColor(Qt::red));
    EXPECT_EQ(rep.PreparedDocument().pages[1].commands.back().font.Color, QColor(Qt::black));
}

TEST(QuickRep, LandscapePagesLieWide)
{
    TQuickRep rep;
    rep.Page.Orientation = TPrinterOrientation::poLandscape;
    rep.AddBand(TQRBandType::rbDetail, "Detail", 20)->AddLabel("l", 0, 0, "x");
    rep.Prepare();
    ASSERT_EQ(rep.PageCount(), 1);
    EXPECT_EQ(rep.PreparedDocument().pages[0].size, QSizeF(297, 210));
}

TEST(QuickRep, AutoSizeKeepsTheAlignedEdge)
{
    TQuickRep rep;
    TQRBand* band = rep.AddBand(TQRBandType::rbDetail, "Detail", 20);
    TQRLabel* right = band->AddLabel("right", 100, 0, "Vpravo");
    right->Width = 200;
    right->Alignment = taRightJustify;
    rep.Prepare();
    const TQRPrintCommand& c = rep.PreparedDocument().pages[0].commands.back();
    // A right-aligned label that shrinks to its text keeps its right edge at left 100 + width 200
    // = 300 design units past the left margin.
    EXPECT_NEAR(c.rect.right(), rep.Page.LeftMargin + designToMm(300), 1e-6);
    EXPECT_NEAR(c.rect.width(), reportTextWidth(right->Font, "Vpravo"), 1e-6);
    // TextWidth is in design units, and converted to mm it equals the printed rectangle's width.
    EXPECT_NEAR(designToMm(right->TextWidth()), c.rect.width(), 1e-6);
}

TEST(QuickRep, TagHintAndCaptionAreProperties)
{
    TQuickRep rep;
    TQRLabel* label = rep.AddBand(TQRBandType::rbDetail, "Detail", 20)->AddLabel("lblName", 0, 0, "Jméno");
    // Setting Qt properties by name reaches the same fields that the code reads directly.
    label->setProperty("Tag", 2);
    label->setProperty("Hint", "SName");
    EXPECT_EQ(label->Tag, 2);
    EXPECT_EQ(label->Hint, "SName");
    EXPECT_EQ(label->property("Caption").toString(), "Jméno");
    EXPECT_EQ(rep.findChild<TQRLabel*>("lblName"), label);
}

TEST(QuickRep, ArialIsLiberationSans)
{
    // The default TQRFont is the Arial face, which resolves to Liberation Sans here.
    EXPECT_EQ(QFontInfo(reportQFont(TQRFont{})).family(), "Liberation Sans");
    TQRFont bold;
    bold.Bold = true;
    EXPECT_TRUE(QFontInfo(reportQFont(bold)).bold());
    // Arial's advance of "W" is 1933 of 2048 units, which its metric twin keeps.
    EXPECT_NEAR(reportTextWidth(TQRFont{}, "W"), 10 * 25.4 / 72 * 1933 / 2048, 0.01);
}

TEST(QuickRep, ImagesLoadOnlyPictures)
{
    QTemporaryDir dir;
    TQuickRep rep;
    TQRImage* image = rep.AddBand(TQRBandType::rbDetail, "Detail", 20)->Add<TQRImage>("imgWGK");
    QFile text(dir.filePath("note.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const struct {
        QString path;
        const char* kind;
    } cases[] = {{dir.filePath("missing.jpg"), "EFOpenError"}, {dir.filePath("note.txt"), "EReadError"}};
    for (const auto& c : cases) {
        try {
            image->LoadFromFile(c.path);
            ADD_FAILURE() << c.kind;
        } catch (const EReportError& e) {
            EXPECT_STREQ(e.kind(), c.kind);
        }
        // A failed load must leave the image with no picture.
        EXPECT_FALSE(image->HasPicture());
    }
    QFile jpeg(dir.filePath("wgk.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.write(smallJpeg());
    jpeg.close();
    image->LoadFromFile(jpeg.fileName());
    rep.Prepare();
    // The image is the report's only picture, so it is picture 0, stored byte for byte as loaded.
    EXPECT_EQ(rep.PreparedDocument().pictureData(0), smallJpeg());
}
