/*
 * Drives the standard preview window and the print path of the report, using the shared fixture.
 * The preview is built over several reports and shows their pages as one numbered run. Its tool
 * buttons are found by object name and clicked, and each move is checked against the current page,
 * the shown document and the zoom. Modal dialogs are handled by zero-delay timers that fire inside
 * the dialog's own event loop. The last test checks that the language table gives every report
 * text in each language.
 */
#include "reportfixture.h"

#include "platform/report/qrprint.h"
#include "platform/report/qrpreview.h"
#include "platform/report/qrstandardpreview.h"
#include "platform/report/qrtexts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;
using namespace reporttest;

namespace {

// Finds a tool button by object name and clicks it. Because ASSERT_TRUE inside a void function
// only returns from that function, a missing button fails the test, and the caller still goes on
// to its next step.
void click(QWidget* window, const char* name)
{
    auto* b = window->findChild<QToolButton*>(name);
    ASSERT_TRUE(b) << name;
    b->click();
}

}  // namespace

TEST(ReportPreview, SeveralReportsShowAsOneRunOfPages)
{
    auto a = makeFixture(60);
    auto b = makeFixture(1);
    // Report a has more than one page and report b has one, so the combined preview has first + 1
    // pages and its last page is b's only page.
    TQRStandardPreview preview({a->report.get(), b->report.get()});
    const int first = a->report->PageCount();
    ASSERT_GT(first, 1);
    ASSERT_EQ(preview.PageCount(), first + 1);
    preview.show();

    // CurrentPage counts from 1 across all reports. Going back from the first page stays on page
    // 1, and going forward from the last page stays on the last page.
    click(&preview, "bbPrior");
    EXPECT_EQ(preview.CurrentPage(), 1);
    click(&preview, "bbNext");
    EXPECT_EQ(preview.CurrentPage(), 2);
    EXPECT_EQ(preview.Preview()->Document(), &a->report->PreparedDocument());
    click(&preview, "bbLast");
    EXPECT_EQ(preview.CurrentPage(), first + 1);
    EXPECT_EQ(preview.Preview()->Document(), &b->report->PreparedDocument());
    // PageIndex counts from 0 within the document being shown, so the last combined page is page 0
    // of report b.
    EXPECT_EQ(preview.Preview()->PageIndex(), 0);
    click(&preview, "bbNext");
    EXPECT_EQ(preview.CurrentPage(), first + 1);
    click(&preview, "bbFirst");
    EXPECT_EQ(preview.Preview()->Document(), &a->report->PreparedDocument());

    click(&preview, "bbZoom100");
    EXPECT_EQ(preview.Preview()->Zoom(), 100);
    // Each zoom step is 10 points: 100 goes to 110, and two steps out give 90.
    click(&preview, "bbZoomIn");
    EXPECT_EQ(preview.Preview()->Zoom(), 110);
    click(&preview, "bbZoomOut");
    click(&preview, "bbZoomOut");
    EXPECT_EQ(preview.Preview()->Zoom(), 90);
    click(&preview, "bbZoomWidth");
    const int width = preview.Preview()->Zoom();
    click(&preview, "bbZoomFit");
    // A portrait A4 page is taller than it is wide, so fitting the whole page needs a smaller zoom
    // than fitting its width.
    EXPECT_LT(preview.Preview()->Zoom(), width);
    // PageStatus holds two placeholders, filled here with the current page and the total, for
    // example "1" and "61" when report a has 60 pages.
    const QString status = formatReportText(reportTexts().PageStatus, {"1", QString::number(first + 1)});
    bool shown = false;
    for (QLabel* l : preview.findChildren<QLabel*>())
        shown = shown || l->text() == status;
    EXPECT_TRUE(shown);
    // The sheet paints without a display.
    EXPECT_FALSE(preview.Preview()->grab().isNull());
}

TEST(ReportPreview, ReportPreviewIsModal)
{
    auto f = makeFixture(60);
    int pages = 0;
    // The zero-delay timer fires only once an event loop runs. Preview() runs the dialog's modal
    // loop, where the timer finds the window, records its page count and closes it. If Preview()
    // returned at once, pages would stay 0.
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<TQRStandardPreview*>(QApplication::activeModalWidget())) {
            pages = window->PageCount();
            window->reject();
        }
    });
    f->report->Preview();
    EXPECT_GT(pages, 1);
    EXPECT_EQ(pages, f->report->PageCount());
    // Only showing the report never fires AfterPrint.
    EXPECT_EQ(f->afterPrints, 0);
}

TEST(ReportPreview, AfterPrintFollowsOnlyARealPrint)
{
    QTemporaryDir dir;
    auto f = makeFixture(3);
    f->report->Prepare();
    // Neither preparing nor saving the prepared report counts as a print.
    f->report->Save(dir.filePath("x.qrp"));
    EXPECT_EQ(f->afterPrints, 0);

    TQRStandardPreview preview({f->report.get()});
    // The printer is pointed at a PDF file, so PrintAll really prints without a physical device.
    preview.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview.Printer().setOutputFileName(dir.filePath("printed.pdf"));
    EXPECT_TRUE(preview.PrintAll());
    EXPECT_EQ(f->afterPrints, 1);
    EXPECT_GT(QFileInfo(dir.filePath("printed.pdf")).size(), 0);
}

TEST(ReportPreview, NoPrinterIsSaid)
{
    if (hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    TQRTexts texts;
    texts.NoPrinter = QStringLiteral("Není nainstalována žádná tiskárna.");
    setReportTexts(texts);
    QString said;
    // The message box is modal, so the timer reaches it from inside its loop and accepts it,
    // letting Print() return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    auto f = makeFixture(1);
    EXPECT_FALSE(f->report->Print());
    EXPECT_EQ(said, texts.NoPrinter);
    EXPECT_EQ(f->afterPrints, 0);
    // The texts are global, so the defaults are restored for later tests. This line still runs
    // after a failed EXPECT, because EXPECT failures do not stop the test.
    setReportTexts(TQRTexts());
}

TEST(ReportPreview, TextsComeFromTheLangSourceInEveryLanguage)
{
    QFile tsv(QStringLiteral(VELMAR_SOURCE_DIR "/data/lang/report.tsv"));
    ASSERT_TRUE(tsv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(tsv.readAll()).split('\n', Qt::SkipEmptyParts);
    // Columns 2 to 7 are the six languages. Column 8 is a note and may be empty.
    ASSERT_EQ(lines.first(), "SECTION\tNAME\tCZ\tEN\tDE\tFR\tSK\tPL\tNOTE");
    QMap<QString, QStringList> rows;
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split('\t');
        ASSERT_EQ(cells.size(), 9) << line.toStdString();
        EXPECT_EQ(cells[0], "report");
        for (int i = 2; i < 8; ++i)
            EXPECT_FALSE(cells[i].isEmpty()) << line.toStdString();
        // A name that appears twice keeps its last row, so the count checked at the end is of
        // distinct names.
        rows[cells[1]] = cells;
    }
    for (int language = 2; language < 8; ++language) {
        QStringList missing;
        // A key that is not in the table is recorded and read as an empty string, because
        // QMap::value returns an empty list for it.
        const TQRTexts t = reportTextsFrom([&](const QString& key) {
            if (!rows.contains(key))
                missing << key;
            return rows.value(key).value(language);
        });
        EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
        EXPECT_EQ(t.PageStatus.count("%s"), 2);
        // Column 3 is EN.
        if (language == 3) {
            EXPECT_TRUE(t == TQRTexts()) << "the built-in texts are the English ones";
        }
    }
    EXPECT_EQ(rows.size(), 28);
}
