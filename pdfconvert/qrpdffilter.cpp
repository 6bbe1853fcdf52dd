#include "pdfconvert/qrpdffilter.h"

namespace pdfconvert {

const TPDFDocumentParam PDFDocumentParam;

void ApplyPdfDocumentParams(platform::TQRPdfInfo& document)
{
    document.Author = PDFDocumentParam.Author;
    document.Creator = PDFDocumentParam.Creator;
    document.Keywords = PDFDocumentParam.Keywords;
    document.Subject = PDFDocumentParam.Subject;
    document.Title = PDFDocumentParam.Title;
}

void ExportPrinterToPdf(const QString& pdfPath, const platform::TQRPreparedDocument* printer)
{
    if (!printer)
        return;
    platform::TQRPdfInfo document;
    ApplyPdfDocumentParams(document);
    platform::writeReportPdf({printer}, pdfPath, document);
}

}  // namespace pdfconvert
