/*
 * Tests TQRMultiExport, which writes each page of a report as a JPEG or BMP picture, or all pages
 * into one PDF. The fixture points the registry at a temporary folder and sets compression 80.
 * makeReport builds a report whose single strings band prints one label per item, and
 * ScriptedExport stands in for the save dialog. The tests check the files written, the page
 * callback, picture size, PDF contents through outside tools, and the refusals.
 */
#include "core/qrmultiexport.h"

#include "platform/registry.h"
#include "platform/report/qrerror.h"

#include "tests/support/testutil.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;
using namespace platform;

namespace {

std::unique_ptr<TQuickRep> makeReport(int pages, TPrinterOrientation orientation = TPrinterOrientation::poPortrait)
{
    auto rep = std::make_unique<TQuickRep>("qrExport");
    rep->Page.Orientation = orientation;
    QStringList items;
    for (int i = 1; i <= pages; ++i)
        items << QString::number(i);
    // The band is 30 mm shorter than the page, and the tests expect one page per item.
    TQRStringsBand* band = rep->AddStringsBand("QRStringsBand1", mmToDesign(rep->Page.Length() - 30), items);
    TQRLabel* label = band->AddLabel("lblText", 10, 10, QString());
    // The label mixes Czech and Polish letters so that the PDF test can find them after text
    // extraction.
    label->OnPrint = [band](TQRPrintable*, QString& v) { v = QStringLiteral("Strana č. %1 – Łódź").arg(band->Item()); };
    return rep;
}

class Export : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TQRMultiExport exporter;
    void SetUp() override
    {
        TRegistry::SetStorageFolder(dir.filePath("registry"));
        exporter.SetCompression(80);
    }
    QStringList files() const
    {
        QDir d(dir.path());
        return d.entryList(QDir::Files, QDir::Name);
    }
};

// A save dialog that answers as the test says.
class ScriptedExport : public TQRMultiExport {
public:
    bool accept = false;
    QString chosenFile;
    int chosenIndex = 0;
    QString seenFilter;

protected:
    // Records the filter it was offered. When accept is false it reports a cancel and leaves
    // fileName and index untouched.
    bool executeDialog(const QString& filter, QString& fileName, int& index) override
    {
        seenFilter = filter;
        if (!accept)
            return false;
        fileName = chosenFile;
        index = chosenIndex;
        return true;
    }
};

}  // namespace

TEST_F(Export, PicturesPerPageAreNumberedOnlyForSeveralPages)
{
    const struct {
        int pages;
        TQRExportFormat format;
        QStringList expected;
    } cases[] = {
        {3, qrxJPEG, {"note00001.JPG", "note00002.JPG", "note00003.JPG"}},
        {1, qrxJPEG, {"note.JPG"}},
        {2, qrxBMP, {"note00001.BMP", "note00002.BMP"}},
        {3, qrxPDF, {"note.PDF"}},
    };
    for (const auto& c : cases) {
        // Files from the previous case are removed so that files() lists only this case's output.
        for (const QString& f : files())
            QFile::remove(dir.filePath(f));
        auto rep = makeReport(c.pages);
        exporter.SetReport(rep.get());
        exporter.ExportFormat = c.format;
        exporter.SetDPI(150);
        // The .pdf extension given here is replaced by the upper-case extension of the format.
        // Several pictures also get a five-digit page number before the extension.
        exporter.FileName = dir.filePath("note.pdf");
        std::vector<std::pair<int, QString>> pages;
        // OnPage runs for each page, even for a PDF, with the page number and the full path of the
        // file written.
        exporter.OnPage = [&](QObject*, quint16 page, const QString& name) { pages.push_back({page, name}); };
        exporter.Export();
        EXPECT_EQ(files(), c.expected) << c.pages << " pages, format " << c.format;
        ASSERT_EQ(int(pages.size()), c.pages);
        EXPECT_EQ(pages.back().first, c.pages);
        EXPECT_EQ(pages.back().second, dir.filePath(c.expected.back()));
    }
}

TEST_F(Export, PicturesHaveTheSizeOfTheResolution)
{
    auto rep = makeReport(1);
    exporter.SetReport(rep.get());
    exporter.SetDPI(150);
    // At 150 dpi the minimum size is 1240 x 1754, and the JPEG written may differ by up to 2
    // pixels.
    EXPECT_EQ(exporter.MinWidth, 1240);
    EXPECT_EQ(exporter.MinHeight, 1754);
    exporter.ExportFormat = qrxJPEG;
    exporter.FileName = dir.filePath("a.jpg");
    exporter.Export();
    QImageReader jpeg(dir.filePath("a.JPG"));
    EXPECT_EQ(jpeg.format(), "jpeg");
    const QSize size = jpeg.size();
    EXPECT_NEAR(size.width(), 1240, 2);
    EXPECT_NEAR(size.height(), 1754, 2);

    exporter.ExportFormat = qrxBMP;
    exporter.PixelFormat = TPixelFormat::pf8bit;
    // FileName is still a.jpg, yet the picture is written as a.BMP beside the JPEG.
    exporter.Export();
    QFile bmp(dir.filePath("a.BMP"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray header = bmp.read(30);
    EXPECT_TRUE(header.startsWith("BM"));
    EXPECT_EQ(quint8(header[28]), 8) << "bits per pixel";
}

TEST_F(Export, PdfIsReadableAndLandscapeLiesWide)
{
    // The test skips rather than fails where qpdf or poppler-utils are missing; pdfinfo also comes
    // from poppler-utils.
    if (!testutil::haveProgram("qpdf") || !testutil::haveProgram("pdftotext"))
        GTEST_SKIP() << "qpdf and poppler-utils are needed";
    auto rep = makeReport(2, TPrinterOrientation::poLandscape);
    exporter.SetReport(rep.get());
    exporter.SetDPI(150);
    exporter.FileName = dir.filePath("wide.pdf");
    exporter.Export();
    const QString pdf = dir.filePath("wide.PDF");
    EXPECT_EQ(testutil::run("qpdf", {"--check", pdf}).exitCode, 0);
    const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
    EXPECT_TRUE(text.contains(QStringLiteral("Strana č. 2 – Łódź")));
    const QString info = QString::fromUtf8(testutil::run("pdfinfo", {pdf}).out);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n")));
    // A landscape page measures about 842 by 595 points, wider than it is high.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595"))) << info.toStdString();
}

TEST_F(Export, EmptyFileNameWritesExportIntoTheDocumentsFolder)
{
    const QByteArray home = qgetenv("HOME");
    // HOME is redirected so that the Documents folder lies in the temporary folder; it is restored
    // before the check.
    qputenv("HOME", dir.path().toLocal8Bit());
    QDir().mkpath(dir.filePath("Documents"));
    auto rep = makeReport(1);
    exporter.SetReport(rep.get());
    exporter.ExportFormat = qrxJPEG;
    exporter.SetDPI(50);
    // With no FileName set, the export is named Export in the Documents folder.
    exporter.Export();
    qputenv("HOME", home);
    EXPECT_TRUE(QFile::exists(dir.filePath("Documents/Export.JPG")));
}

TEST_F(Export, CompressionIsClamped)
{
    // Values are clamped to the range 1 to 100.
    for (auto [in, out] : {std::pair{0, 1}, {250, 100}, {1, 1}, {100, 100}, {55, 55}}) {
        exporter.SetCompression(in);
        EXPECT_EQ(exporter.Compression(), out) << in;
    }
}

TEST_F(Export, DialogChoosesFileAndFormatAndCancelWritesNothing)
{
    {
        // The JPG label of the filter comes from the ClassesRoot description of the .JPG file
        // type, while PDF and BMP keep their built-in names.
        TRegistry reg(RootKey::ClassesRoot);
        ASSERT_TRUE(reg.OpenKey(".JPG", true));
        reg.WriteString(QString(), "jpegfile");
        ASSERT_TRUE(reg.OpenKey("jpegfile", true));
        reg.WriteString(QString(), QStringLiteral("Obrázek JPEG"));
    }
    EXPECT_EQ(TQRMultiExport::BuildFilter(), QStringLiteral("Adobe Acrobat Document|*.PDF|Obrázek JPEG|*.JPG|Bitmap|*.BMP"));

    auto rep = makeReport(2);
    ScriptedExport scripted;
    scripted.SetReport(rep.get());
    scripted.ShowDialog = true;
    scripted.SetDPI(40);
    bool began = false;
    scripted.OnBeginExport = [&](QObject*) { began = true; };
    // The dialog is cancelled, so OnBeginExport never fires and no file appears.
    scripted.Export();
    EXPECT_FALSE(began);
    EXPECT_TRUE(files().isEmpty());

    scripted.accept = true;
    scripted.chosenFile = dir.filePath("chosen.bmp");
    // Index 2 selects BMP, so the two pages are written as numbered BMP files named after the
    // chosen file.
    scripted.chosenIndex = 2;
    bool finished = false;
    scripted.OnFinishExport = [&](QObject*) { finished = true; };
    scripted.Export();
    EXPECT_TRUE(began && finished);
    EXPECT_EQ(scripted.ExportFormat, qrxBMP);
    EXPECT_EQ(files(), (QStringList{"chosen00001.BMP", "chosen00002.BMP"}));
}

TEST_F(Export, MetafilesAreRefused)
{
    auto rep = makeReport(1);
    exporter.SetReport(rep.get());
    exporter.ExportFormat = qrxEMF;
    exporter.FileName = dir.filePath("x.emf");
    // EMF is refused with EReportError before any file is written.
    EXPECT_THROW(exporter.Export(), EReportError);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(Export, APictureWithoutASizeIsRefusedWithTheReason)
{
    auto rep = makeReport(1);
    exporter.SetReport(rep.get());
    exporter.ExportFormat = qrxBMP;
    exporter.FileName = dir.filePath("x.bmp");
    try {
        // No SetDPI call is made here, and the error names the 0 x 0 size that results.
        exporter.Export();
        ADD_FAILURE() << "a picture of 0 x 0 pixels was taken";
    } catch (const EReportError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("0 x 0 pixels")) << e.what();
    }
    EXPECT_TRUE(files().isEmpty());
}
