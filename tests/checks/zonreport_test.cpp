#include "checks/zonpreview.h"

#include "core/specialfolders.h"
#include "pdfconvert/pagenest.h"
#include "platform/report/qrfile.h"
#include "platform/report/qrfonts.h"
#include "tests/checks/zonfixture.h"
#include "tests/support/testutil.h"

#include <QLabel>

using namespace checks;
using namespace zontest;

namespace {

class ZONReportTest : public ZONDatabaseTest {};

QStringList texts(const platform::TQRPreparedDocument& doc, int page)
{
    QStringList lines;
    for (const platform::TQRPrintCommand& c : doc.pages.at(size_t(page)).commands)
        if (c.kind == platform::TQRPrintCommand::Text)
            lines << c.text;
    return lines;
}

QString pageText(const platform::TQRPreparedDocument& doc, int page)
{
    return texts(doc, page).join('\n');
}

}  // namespace

TEST_F(ZONReportTest, ThreeFormsFollowEachOtherWithTheReportsValues)
{
    const TZONDocument document(dm.taLang, fixtureReport(), "CZ");
    const platform::TQRPreparedDocument pages = document.Pages();
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_TRUE(pageText(pages, 0).contains("Dopravní společnost Žďár s.r.o."));
    EXPECT_TRUE(pageText(pages, 0).contains("Jan Novák"));
    const QString sections = pageText(pages, 1);
    for (const char* expected : {"Druh dopravy", "33 54 7841 123-4", "2026", "14:05", "Stanice", "-3 °C",
                                 "Únik z ventilu cisternového vozu."})
        EXPECT_TRUE(sections.contains(QString::fromUtf8(expected))) << expected;
    const QString goods = pageText(pages, 2);
    for (const char* expected : {"1203", "1202", "1005", "1200 l", "Zúčastněné nebezpečné věci", "Příčina události"})
        EXPECT_TRUE(goods.contains(QString::fromUtf8(expected))) << expected;
    // Killed with a count of 2; authorities yes with the closure only.
    EXPECT_TRUE(texts(pages, 2).contains(QString::fromUtf8("Úmrtí (počet: 2)")));
    // Cause 1, killed, loss yes, damage above, authorities yes and the closure.
    EXPECT_EQ(texts(pages, 2).count("x"), 6);
}

// The marks follow the stored codes; a place that does not apply keeps the dash.
TEST_F(ZONReportTest, MarksAndPlaceValuesFollowTheStoredCodes)
{
    TZONReport report = fixtureReport();
    report.values["ORGANY_ANO"] = "01";
    report.values["UNIK"] = "";
    report.values["SKODY"] = "";
    report.values["PRICINA"] = "";
    report.values["MRTVI"] = "0";
    const TZONDocument document(dm.taLang, report, "CZ");
    // authorities yes and the closure: two marks in section 8.
    EXPECT_EQ(texts(document.Pages(), 2).count("x"), 2);
    const QStringList rail = texts(document.Pages(), 1);
    EXPECT_EQ(rail.count("-"), 3);  // station: place, line and kilometre do not apply
    report.values["DRUH"] = "S";
    report.values["A_MISTO"] = "3";
    report.values["A_MISTO_T"] = "Praha";
    const TZONDocument road(dm.taLang, report, "CZ");
    const QStringList roadTexts = texts(road.Pages(), 1);
    EXPECT_TRUE(roadTexts.contains("Praha"));
    EXPECT_FALSE(roadTexts.contains("-"));
    EXPECT_TRUE(roadTexts.contains("33 54 7841 123-4"));  // as the plate now
}

// Goods over two pages of the last form: four pages in all, page numbers running through.
TEST_F(ZONReportTest, PreviewCountsPagesOverAllThreeForms)
{
    TZONReport report = fixtureReport();
    for (int i = 0; i < 60; ++i)
        report.items.push_back(item(QString::number(1000 + i), "", "3", "II", "1 l"));
    TfrmZONPreview preview(dm.taLang, report, "CZ");
    ASSERT_EQ(preview.PageCount(), 4);
    preview.Last();
    EXPECT_EQ(preview.CurrentPage(), 4);
    preview.Next();
    EXPECT_EQ(preview.CurrentPage(), 4);
    preview.Prior();
    EXPECT_EQ(preview.CurrentPage(), 3);
    EXPECT_EQ(preview.Document().Pages().PageCount(), 4);
    EXPECT_EQ(preview.windowTitle(), QString::fromUtf8("Náhled zprávy o nehodě"));
}

// The document of the three forms, saved and turned into a PDF by the converter, as PDF tools read it.
TEST_F(ZONReportTest, PagenestMakesAPdfThatPdfToolsRead)
{
    for (const char* tool : {"qpdf", "pdftotext"})
        ASSERT_TRUE(testutil::haveProgram(tool)) << tool;
    const TZONDocument document(dm.taLang, fixtureReport(), "CZ");
    const QString saved = m_dir.filePath("zon_1.qrp");
    platform::saveReportFile(document.Pages(), saved);
    ASSERT_EQ(testutil::run(testutil::binPath("pagenest"), {saved}).exitCode, 0);
    const QString pdf = pdfconvert::PdfPathFor(saved);
    EXPECT_EQ(testutil::run("qpdf", {"--check", pdf}).exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(testutil::run("qpdf", {"--show-npages", pdf}).out).trimmed(), "3");
    const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
    for (const char* expected : {"Titulní list", "Druh dopravy", "Topografie", "Popis události",
                                 "Zúčastněné nebezpečné věci", "Následky události", "1203", "1202", "1005",
                                 "Dopravní společnost Žďár s.r.o."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

// Every caption of the three forms keeps within its box in every language: a longer text would
// print over the next line.
TEST_F(ZONReportTest, CaptionsKeepWithinTheirBoxesInEveryLanguage)
{
    for (const QString language : {"CZ", "EN", "DE", "FR", "SK", "PL"}) {
        TZONDocument document(dm.taLang, fixtureReport(), language);
        for (platform::TQuickRep* form : document.Reports())
            for (const platform::TQRBand* band : form->Bands())
                for (const platform::TQRPrintable* c : band->Components()) {
                    const auto* label = qobject_cast<const platform::TQRLabel*>(c);
                    if (!label || label->Caption.isEmpty())
                        continue;
                    const double needed =
                        label->PrintedLines().size() * platform::mmToDesign(platform::reportLineHeight(label->Font));
                    EXPECT_LE(needed, label->Height + 1)
                        << language.toStdString() << " " << label->objectName().toStdString() << " '"
                        << label->Caption.toStdString() << "'";
                }
    }
}
