#include "reportfixture.h"

#include "platform/report/qrpdf.h"

#include "tests/support/testutil.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using namespace reporttest;

TEST(ReportPdf, OutsideReadersFindPagesTextsInfoAndPictures)
{
    if (!testutil::haveProgram("qpdf") || !testutil::haveProgram("pdftotext"))
        GTEST_SKIP() << "qpdf and poppler-utils are needed";
    QTemporaryDir dir;
    auto portrait = makeFixture(60);
    portrait->report->Prepare();
    TQuickRep landscape;
    landscape.Page.Orientation = TPrinterOrientation::poLandscape;
    landscape.AddBand(TQRBandType::rbDetail, "Detail", 20)->AddLabel("l", 0, 0, QStringLiteral("Šířka"));
    landscape.Prepare();
    const QString pdf = dir.filePath("out.pdf");
    writeReportPdf({&portrait->report->PreparedDocument(), &landscape.PreparedDocument()}, pdf,
                   {"Autor (test)", "Tvůrce", "klíč", "Předmět", "Název"});

    const auto check = testutil::run("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();

    const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
    EXPECT_TRUE(text.contains(QStringLiteral("Položka 60")));
    EXPECT_TRUE(text.contains(QStringLiteral("NÁKLADNÍ LIST – Żółć")));
    EXPECT_TRUE(text.contains(QStringLiteral("Šířka")));

    const QString info = QString::fromUtf8(testutil::run("pdfinfo", {"-enc", "UTF-8", pdf}).out);
    const int pages = portrait->report->PageCount() + 1;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Autor \\(test\\)\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Předmět\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Keywords:\\s+klíč\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Tvůrce\\n"))));
    const QString last = QString::fromUtf8(
        testutil::run("pdfinfo", {"-f", QString::number(pages), "-l", QString::number(pages), pdf}).out);
    EXPECT_TRUE(last.contains(QRegularExpression("Page\\s+\\d+ size:\\s+84[12](\\.\\d+)? x 595"))) << last.toStdString();

    const QString images = QString::fromUtf8(testutil::run("pdfimages", {"-list", pdf}).out);
    EXPECT_TRUE(images.contains(QRegularExpression("\\s40\\s+20\\s"))) << images.toStdString();
}

TEST(ReportPdf, AFailedWriteLeavesNothingBehind)
{
    QTemporaryDir dir;
    auto f = makeFixture(1);
    f->report->Prepare();
    const QString pdf = dir.filePath("missing/out.pdf");
    EXPECT_ANY_THROW(writeReportPdf({&f->report->PreparedDocument()}, pdf, {}));
    EXPECT_FALSE(QFile::exists(pdf));
}
