/*
 * Maps each parameter to the PDF path beside it, loads the report file and exports it, and stops
 * the run at the first failure.
 */
#include "pdfconvert/pagenest.h"

#include "pdfconvert/qrpdffilter.h"
#include "platform/report/qrerror.h"
#include "platform/report/qrfile.h"

namespace pdfconvert {

// Replaces the first ".qrp" anywhere in the text, not only at the end: "C:/r/Report.QRP" gives
// "C:/r/Report.pdf", and "a.qrp.bak" gives "a.pdf.bak".
QString PdfPathFor(const QString& parameter)
{
    QString path = parameter;
    const qsizetype at = path.indexOf(QLatin1String(".qrp"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        path.replace(at, 4, QLatin1String(".pdf"));
    return path;
}

int RunPagenest(const QStringList& parameters, QTextStream& out, QTextStream& err, const std::function<void(int ms)>& pause)
{
    for (const QString& parameter : parameters) {
        const QString pdfPath = PdfPathFor(parameter);
        // An unchanged path is the test for a missing ".qrp", because PdfPathFor returns the
        // parameter itself then.
        if (pdfPath == parameter) {
            out << "File extesion is different from qrp! Skipping:" << parameter << Qt::endl;
            pause(kSkipPauseMs);
            continue;
        }
        out << "Converting " << parameter << Qt::endl;
        try {
            // The loaded report lives until the end of this block, so the pointer passed to the
            // export stays valid for the whole write.
            const platform::TQRPreparedDocument report = platform::loadReportFile(parameter);
            ExportPrinterToPdf(pdfPath, &report);
        } catch (const platform::EReportError& e) {
            err << "Exception " << e.kind() << ": " << e.what() << Qt::endl;
            return 1;
        } catch (const std::exception& e) {
            err << "Exception Exception: " << e.what() << Qt::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace pdfconvert
