/*
 * Sends prepared reports to a QPrinter: one print job per report, one printed page per prepared
 * page. layoutOf gives each sheet size to the printer as a portrait paper with the orientation set
 * on top. printReports prepares any report that is not yet prepared, names the job and calls
 * afterPrint once the job is done. printerSetupDialog and printReports both check for installed
 * printers first.
 */
#include "platform/report/qrprint.h"

#include "platform/report/qrrender.h"
#include "platform/report/qrtexts.h"
#include "platform/report/quickrep.h"

#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

QPageLayout layoutOf(const TQRPreparedPage& page)
{
    const bool landscape = page.orientation == TPrinterOrientation::poLandscape;
    // Prepared sizes are given as the sheet lies, so a landscape page is turned back to portrait
    // for the paper size, and the orientation then rotates it again.
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    // FuzzyMatch lets a size close to a standard paper be taken as that paper, so the printer gets
    // a format it knows.
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

}  // namespace

bool hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void printPreparedDocument(const TQRPreparedDocument& doc, QPrinter& printer)
{
    if (doc.PageCount() == 0)
        return;
    // Full page makes the painter's origin the corner of the paper instead of the printable area,
    // which is what renderReportPage expects.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc.pages.front()));
    QPainter painter;
    // A printer that will not start gives no error here, and nothing is printed.
    if (!painter.begin(&printer))
        return;
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int i = 0; i < doc.PageCount(); ++i) {
        if (i > 0) {
            // The next page's layout has to be set before newPage, because newPage opens the page
            // with the current layout.
            printer.setPageLayout(layoutOf(doc.pages[i]));
            printer.newPage();
        }
        renderReportPage(doc, i, painter, pixelsPerMm);
    }
    painter.end();
}

void printerSetupDialog(QPrinter& printer, QWidget* parent)
{
    if (!hasPrinter()) {
        QMessageBox::warning(parent, QString(), reportTexts().NoPrinter);
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.exec();
}

bool printReports(const std::vector<TQuickRep*>& reports, QPrinter* printer, QWidget* parent)
{
    // With no printers installed, a given printer is still used when its output format is not
    // native, for example PDF.
    if (!hasPrinter() && (!printer || printer->outputFormat() == QPrinter::NativeFormat)) {
        QMessageBox::warning(parent, QString(), reportTexts().NoPrinter);
        return false;
    }
    // When no printer is given, a high-resolution printer with the default settings is used.
    QPrinter defaultPrinter(QPrinter::HighResolution);
    QPrinter& target = printer ? *printer : defaultPrinter;
    for (TQuickRep* rep : reports) {
        if (!rep->Prepared())
            rep->Prepare();
        target.setDocName(rep->ReportTitle.isEmpty() ? rep->objectName() : rep->ReportTitle);
        printPreparedDocument(rep->PreparedDocument(), target);
        rep->afterPrint();
    }
    return true;
}

}  // namespace platform
