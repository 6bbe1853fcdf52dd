/*
 * Every print path ends in printView. It uses the engine's PDF writer for a PDF printer that has a
 * file name, and the view's print for anything else, and reports the outcome through a connection
 * that removes itself after one call. printViewNow and printViewWithDialog hand their printers to
 * printView, which frees them in its callback. The preview waits in a local event loop for each
 * paint request.
 */
#include "platform/browser/browserprint.h"

#include "platform/browser/browserview.h"

#include <QEventLoop>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWebEnginePage>

namespace platform {

namespace {

bool havePrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// Prints on a printer that lives until the print has ended.
void printOwned(BrowserView& view, std::unique_ptr<QPrinter> printer)
{
    // Ownership moves to the callback, which deletes the printer only after the engine reports the
    // end, because the engine prints asynchronously.
    QPrinter* p = printer.release();
    printView(view, *p, [p](bool) { delete p; });
}

}  // namespace

void printView(BrowserView& view, QPrinter& printer, std::function<void(bool)> done)
{
    // The engine's own PDF keeps the text; its printer path sends pictures of the pages.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The connection is held in a shared pointer that the slot captures, so the slot can
        // disconnect itself on its first call, and a later print's signal cannot call this done
        // again.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(view.page(), &QWebEnginePage::pdfPrintingFinished, &view,
                                       [connection, done](const QString&, bool ok) {
                                           QObject::disconnect(*connection);
                                           if (done)
                                               done(ok);
                                       });
        // This path takes only the file name and the page layout from the printer.
        view.page()->printToPdf(printer.outputFileName(), printer.pageLayout());
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&view, &BrowserView::printFinished, &view,
                                   [connection, done = std::move(done)](bool ok) {
                                       QObject::disconnect(*connection);
                                       if (done)
                                           done(ok);
                                   });
    // The print runs asynchronously; printFinished carries its outcome to done.
    view.print(&printer);
}

bool printViewNow(BrowserView& view)
{
    if (!havePrinter())
        return false;
    printOwned(view, std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution));
    return true;
}

bool printViewWithDialog(BrowserView& view)
{
    if (!havePrinter())
        return false;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), &view);
    // A cancelled dialog frees the printer through the unique_ptr and still returns true, because
    // a printer exists.
    if (dialog.exec() == QDialog::Accepted)
        printOwned(view, std::move(printer));
    return true;
}

void previewView(BrowserView& view)
{
    // The printer can live on the stack because preview.exec blocks until the preview closes.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &view);
    // The preview paints synchronously; the engine prints asynchronously.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &view, [&view](QPrinter* target) {
        // The local loop holds the paint request until the engine signals the end, so the preview
        // has its pages before it paints them. Events keep running meanwhile.
        QEventLoop wait;
        printView(view, *target, [&wait](bool) { wait.quit(); });
        wait.exec();
    });
    preview.exec();
}

}  // namespace platform
