/*
 * Tests the pagenest converter, which writes a PDF beside each saved report file. saveReport
 * writes a report of a given number of pages, each with a Czech and Polish text line and a small
 * JPEG. The converter is run in process through RunPagenest with an injected pause, or as the
 * built program, and its output is inspected with external PDF tools. Cases cover the output path,
 * skipping other extensions, running without parameters, the fixed document information,
 * uncompressed streams, failures that stop the run without a partial file, and several files
 * converted in order.
 */
#include "pdfconvert/pagenest.h"

#include "platform/report/qrfile.h"
#include "platform/report/quickrep.h"

#include "tests/support/testutil.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A saved report of the given number of pages, one line of Czech and Polish text on each, and a JPEG.
void saveReport(const QString& path, int pages)
{
    TQuickRep rep;
    // A 30 by 30 picture, counted later on each PDF page by its size.
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    QStringList items;
    for (int i = 1; i <= pages; ++i)
        items << QString::number(i);
    // Each item becomes one page, and the band height is given as 270 mm in design units.
    TQRStringsBand* band = rep.AddStringsBand("QRStringsBand1", mmToDesign(270), items);
    TQRLabel* label = band->AddLabel("lblText", 10, 10, QString());
    // The label prints the current band item, so page n carries the number n.
    label->OnPrint = [band](TQRPrintable*, QString& v) { v = QStringLiteral("Příliš žluťoučký kůň, zażółć gęślą jaźń %1").arg(band->Item()); };
    TQRImage* picture = band->Add<TQRImage>("imgLogo");
    picture->SetBounds(10, 40, 60, 60);
    picture->Stretch = true;
    picture->SetPicture(jpeg);
    rep.Save(path);
}

// A hash of the whole file, used to show that the converter left its source unchanged.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

testutil::ProcessResult pagenest(const QStringList& args)
{
    return testutil::run(testutil::binPath("pagenest"), args);
}

QString pdfInfo(const QString& pdf)
{
    return QString::fromUtf8(testutil::run("pdfinfo", {"-enc", "UTF-8", pdf}).out);
}

}  // namespace

TEST(Pagenest, PdfPathReplacesTheFirstQrpInAnyCase)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/tmp/nl_12345678.qrp", "/tmp/nl_12345678.pdf"},
        {"/tmp/A.QRP", "/tmp/A.pdf"},
        {"/tmp/report.qrp.old", "/tmp/report.pdf.old"},
        {"/tmp/x.qrp/y.qrp", "/tmp/x.pdf/y.qrp"},
        {"/tmp/a.txt", "/tmp/a.txt"},
        {"qrp", "qrp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pdfconvert::PdfPathFor(c.in), QString::fromLatin1(c.out)) << c.in;
}

TEST(Pagenest, SkipsOtherExtensionsWithAPauseAndGoesOn)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("a.qrp");
    saveReport(good, 1);
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    std::vector<int> pauses;
    // The pause callback records each wait instead of sleeping. One skipped file gives one 5000 ms
    // pause, and the next parameter is still converted.
    const int code = pdfconvert::RunPagenest({dir.filePath("a.txt"), good}, out, err, [&](int ms) { pauses.push_back(ms); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(outText, "File extesion is different from qrp! Skipping:" + dir.filePath("a.txt") + "\nConverting " + good + "\n");
    EXPECT_EQ(pauses, std::vector<int>{5000});
    EXPECT_TRUE(errText.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("a.pdf")));
}

TEST(Pagenest, NoParameterDoesNothing)
{
    const auto r = pagenest({});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
}

TEST(Pagenest, ConvertsBesideTheSourceAndLeavesItAlone)
{
    // These checks need external PDF tools, so the test is skipped without them.
    if (!testutil::haveProgram("qpdf") || !testutil::haveProgram("pdftotext"))
        GTEST_SKIP() << "qpdf and poppler-utils are needed";
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("temp folder"));
    const struct {
        const char* source;
        const char* pdf;
    } cases[] = {
        {"temp folder/nl_00000001.qrp", "temp folder/nl_00000001.pdf"},
        {"CL_UPPER.QRP", "CL_UPPER.pdf"},
        {"report.qrp.old", "report.pdf.old"},
    };
    for (const auto& c : cases) {
        const QString source = dir.filePath(c.source);
        const QString pdf = dir.filePath(c.pdf);
        saveReport(source, 3);
        const QByteArray before = digest(source);
        {
            // A stale file at the target shows that the converter overwrites it.
            QFile stale(pdf);
            stale.open(QIODevice::WriteOnly);
            stale.write("stale");
        }
        const auto r = pagenest({source});
        EXPECT_EQ(r.exitCode, 0) << c.source << r.err.toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(r.out), "Converting " + source + "\n");
        EXPECT_EQ(digest(source), before) << "the source was changed";
        const auto check = testutil::run("qpdf", {"--check", pdf});
        EXPECT_EQ(check.exitCode, 0) << c.pdf << check.out.toStdString();
        const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(text.contains(QStringLiteral("Příliš žluťoučký kůň, zażółć gęślą jaźń %1").arg(page))) << c.pdf;
        const QString info = pdfInfo(pdf);
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
        // 595 by 842 points is an A4 page.
        EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842")));
        EXPECT_TRUE(info.contains(QRegularExpression("Encrypted:\\s+no")));
        const QString images = QString::fromUtf8(testutil::run("pdfimages", {"-list", pdf}).out);
        // One 30 by 30 image is listed for each of the three pages.
        EXPECT_EQ(images.count(QRegularExpression("\\n\\s+\\d+\\s+\\d+\\s+image\\s+30\\s+30")), 3) << images.toStdString();
    }
}

TEST(Pagenest, DocumentInformationIsFixed)
{
    QTemporaryDir dir;
    saveReport(dir.filePath("a.qrp"), 1);
    ASSERT_EQ(pagenest({dir.filePath("a.qrp")}).exitCode, 0);
    const QString info = pdfInfo(dir.filePath("a.pdf"));
    // The document information holds the same fixed strings for every conversion.
    for (const char* line : {"Title:\\s+No Title\\n", "Subject:\\s+None\\n", "Keywords:\\s+llPDFLib\\n",
                             "Author:\\s+Windows 9x/NT/2000/XP User\\n", "Creator:\\s+llPDFLib program\\n"})
        EXPECT_TRUE(info.contains(QRegularExpression(line))) << line << info.toStdString();
}

TEST(Pagenest, ThePdfIsNotCompressed)
{
    QTemporaryDir dir;
    saveReport(dir.filePath("a.qrp"), 2);
    ASSERT_EQ(pagenest({dir.filePath("a.qrp")}).exitCode, 0);
    // qpdf lists every stream with its filters: none is deflated, the text stays readable.
    const auto streams = testutil::run("qpdf", {"--json=1", "--json-key=objects", dir.filePath("a.pdf")});
    ASSERT_EQ(streams.exitCode, 0) << streams.err.toStdString();
    EXPECT_FALSE(streams.out.contains("/FlateDecode"));
    EXPECT_FALSE(streams.out.contains("/LZWDecode"));
    EXPECT_TRUE(streams.out.contains("\"/Length\""));
    const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", dir.filePath("a.pdf"), "-"}).out);
    EXPECT_TRUE(text.contains(QString::fromUtf8("zażółć gęślą jaźń 2")));
    EXPECT_EQ(testutil::run("qpdf", {"--check", dir.filePath("a.pdf")}).exitCode, 0);
}

TEST(Pagenest, FailuresEndTheRunWithCodeOneAndNoPartialPdf)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.qrp");
    const QString good = dir.filePath("good.qrp");
    saveReport(good, 2);
    QFile::copy(good, damaged);
    // A report cut short by 100 bytes. A good report is also placed in a folder named x.qrp, whose
    // PDF path would lie in the missing folder x.pdf.
    QFile::resize(damaged, QFileInfo(good).size() - 100);
    QDir().mkpath(dir.filePath("x.qrp"));
    const QString inQrpFolder = dir.filePath("x.qrp/inner.qrp");
    QFile::copy(good, inQrpFolder);
    const struct {
        const char* name;
        QString source;
        const char* kind;
        QString pdf;
    } cases[] = {
        {"damaged", damaged, "EReadError", dir.filePath("damaged.pdf")},
        {"missing", dir.filePath("missing.qrp"), "EFOpenError", dir.filePath("missing.pdf")},
        {"pdf folder missing", inQrpFolder, "EFCreateError", dir.filePath("x.pdf/inner.qrp")},
    };
    // The failing file comes first and a good one second. The run ends with code 1 and prints only
    // the first "Converting" line. The error begins with the exception kind, and neither PDF is
    // written.
    for (const auto& c : cases) {
        const auto r = pagenest({c.source, good});
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_EQ(QString::fromLocal8Bit(r.out), "Converting " + c.source + "\n") << c.name << ": later parameters wait";
        EXPECT_TRUE(QString::fromLocal8Bit(r.err).startsWith(QStringLiteral("Exception %1: ").arg(c.kind)))
            << c.name << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(c.pdf)) << c.name;
        EXPECT_FALSE(QFile::exists(dir.filePath("good.pdf"))) << c.name;
    }
}

TEST(Pagenest, TwoParametersGiveTwoPdfsInOrder)
{
    QTemporaryDir dir;
    saveReport(dir.filePath("one.qrp"), 1);
    saveReport(dir.filePath("two.qrp"), 2);
    // Files are converted in parameter order, each to its own PDF with its own page count.
    const auto r = pagenest({dir.filePath("one.qrp"), dir.filePath("two.qrp")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(QString::fromLocal8Bit(r.out),
              "Converting " + dir.filePath("one.qrp") + "\nConverting " + dir.filePath("two.qrp") + "\n");
    EXPECT_TRUE(pdfInfo(dir.filePath("one.pdf")).contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(pdfInfo(dir.filePath("two.pdf")).contains(QRegularExpression("Pages:\\s+2\\n")));
}
