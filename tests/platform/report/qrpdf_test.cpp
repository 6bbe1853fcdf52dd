/*
 * Checks the PDF writer from outside by running command-line PDF tools on its output and reading
 * back what they report. A prepared portrait fixture report and a one-page landscape report are
 * written into one file, then the file is checked for validity, text, document info, page size and
 * image sizes. A second test makes the write fail and checks that no file is left. A third test
 * feeds JPEG, greyscale and translucent pictures through a strings band and compares the extracted
 * JPEG streams byte for byte with the input. Tests that need qpdf or poppler-utils skip when those
 * programs are missing.
 */
#include "reportfixture.h"

#include "platform/report/qrpdf.h"

#include "tests/support/testutil.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;
using namespace reporttest;

TEST(ReportPdf, OutsideReadersFindPagesTextsInfoAndPictures)
{
    // pdfinfo and pdfimages come from the same poppler-utils package as pdftotext, so checking
    // pdftotext covers them too.
    if (!testutil::haveProgram("qpdf") || !testutil::haveProgram("pdftotext"))
        GTEST_SKIP() << "qpdf and poppler-utils are needed";
    QTemporaryDir dir;
    auto portrait = makeFixture(60);
    portrait->report->Prepare();
    TQuickRep landscape;
    landscape.Page.Orientation = TPrinterOrientation::poLandscape;
    // One detail band and no data set give this report a single page, so it adds exactly one page
    // to the combined PDF.
    landscape.AddBand(TQRBandType::rbDetail, "Detail", 20)->AddLabel("l", 0, 0, QStringLiteral("Šířka"));
    landscape.Prepare();
    const QString pdf = dir.filePath("out.pdf");
    // The two prepared documents go into one file in the order listed. The info values are written
    // in the order author, creator, keywords, subject, title, as the pdfinfo checks below show,
    // and they carry parentheses and non-ASCII letters that the writer must escape or encode.
    writeReportPdf({&portrait->report->PreparedDocument(), &landscape.PreparedDocument()}, pdf,
                   {"Autor (test)", "Tvůrce", "klíč", "Předmět", "Název"});

    const auto check = testutil::run("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();

    // With the output name "-", pdftotext writes to stdout, and UTF-8 output lets the Czech and
    // Polish letters be compared as written.
    const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
    EXPECT_TRUE(text.contains(QStringLiteral("Položka 60")));
    EXPECT_TRUE(text.contains(QStringLiteral("NÁKLADNÍ LIST – Żółć")));
    EXPECT_TRUE(text.contains(QStringLiteral("Šířka")));

    const QString info = QString::fromUtf8(testutil::run("pdfinfo", {"-enc", "UTF-8", pdf}).out);
    // The landscape report is the one extra page after all the portrait pages, so its number is
    // also the page count.
    const int pages = portrait->report->PageCount() + 1;
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Autor \\(test\\)\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Předmět\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Keywords:\\s+klíč\\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Tvůrce\\n"))));
    const QString last = QString::fromUtf8(
        testutil::run("pdfinfo", {"-f", QString::number(pages), "-l", QString::number(pages), pdf}).out);
    // 297 x 210 mm in points is about 841.9 x 595.3, so a landscape A4 sheet reads as 841 or 842
    // wide and 595 high.
    EXPECT_TRUE(last.contains(QRegularExpression("Page\\s+\\d+ size:\\s+84[12](\\.\\d+)? x 595"))) << last.toStdString();

    const QString images = QString::fromUtf8(testutil::run("pdfimages", {"-list", pdf}).out);
    // The fixture's logo is the 40 x 20 pixel JPEG from smallJpeg, and pdfimages lists its width
    // and height as separate columns.
    EXPECT_TRUE(images.contains(QRegularExpression("\\s40\\s+20\\s"))) << images.toStdString();
}

TEST(ReportPdf, AFailedWriteLeavesNothingBehind)
{
    QTemporaryDir dir;
    auto f = makeFixture(1);
    f->report->Prepare();
    // The folder "missing" is never created, so opening the output file fails.
    const QString pdf = dir.filePath("missing/out.pdf");
    EXPECT_ANY_THROW(writeReportPdf({&f->report->PreparedDocument()}, pdf, {}));
    EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

// Encodes an image into memory in the given format at quality 85. The test compares these exact
// bytes with the streams pulled out of the PDF.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

}  // namespace

TEST(ReportPdf, JpegPicturesReachThePdfUnchanged)
{
    if (!testutil::haveProgram("pdfimages") || !testutil::haveProgram("qpdf"))
        GTEST_SKIP() << "poppler-utils and qpdf are needed";
    QImage colour(64, 48, QImage::Format_RGB32);
    colour.fill(QColor(200, 30, 40));
    QImage grey(33, 17, QImage::Format_Grayscale8);
    grey.fill(120);
    QImage translucent(20, 20, QImage::Format_ARGB32);
    translucent.fill(QColor(0, 0, 255, 128));
    const QByteArray colourJpeg = encoded(colour, "JPEG"), greyJpeg = encoded(grey, "JPEG");

    TQuickRep rep;
    // The band is 270 mm tall, so only one item fits on a page and each item starts a page of its
    // own, as the comment in BeforePrint expects.
    TQRStringsBand* band = rep.AddStringsBand("QRStringsBand1", mmToDesign(270), {"1", "2"});
    TQRImage* first = band->Add<TQRImage>("imgFirst");
    TQRImage* second = band->Add<TQRImage>("imgSecond");
    first->SetBounds(0, 0, 100, 80);
    second->SetBounds(0, 100, 100, 80);
    // With Stretch on, each image is drawn to its full bounds whatever the picture's own size.
    first->Stretch = second->Stretch = true;
    band->BeforePrint = [&](TQRBand*, bool&) {
        // Page 1: colour JPEG and a PNG with transparency; page 2: grey JPEG and the colour one again.
        if (band->ItemIndex() == 0) {
            first->SetPicture(colourJpeg);
            second->SetImage(translucent);
        } else {
            first->SetPicture(greyJpeg);
            second->SetPicture(colourJpeg);
        }
    };
    rep.Prepare();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pictures.pdf");
    writeReportPdf({&rep.PreparedDocument()}, pdf, {});
    EXPECT_EQ(testutil::run("qpdf", {"--check", pdf}).exitCode, 0);
    // With -all, pdfimages writes each image in its stored format, so JPEG streams come out as
    // .jpg files and can be compared as bytes.
    ASSERT_EQ(testutil::run("pdfimages", {"-all", pdf, dir.filePath("img")}).exitCode, 0);

    std::vector<QByteArray> jpegs;
    // pdfimages numbers its files in order of appearance, so sorting by name keeps page order.
    // jpegs[1] is the writer's own encoding of the translucent image and is not compared.
    for (const QString& name : QDir(dir.path()).entryList({"img-*.jpg"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        jpegs.push_back(f.readAll());
    }
    // Page 1: the colour JPEG, then the PNG (the writer's own JPEG of its colours, and its mask);
    // page 2: the grey JPEG, then the colour one again.
    ASSERT_EQ(jpegs.size(), 4u);
    EXPECT_EQ(jpegs[0], colourJpeg);
    EXPECT_EQ(jpegs[2], greyJpeg);
    EXPECT_EQ(jpegs[3], colourJpeg);
    // The translucent image's alpha channel is stored as a separate mask, which pdfimages writes
    // as the only PNG.
    EXPECT_EQ(QDir(dir.path()).entryList({"img-*.png"}, QDir::Files).size(), 1) << "the PNG's mask";
}
