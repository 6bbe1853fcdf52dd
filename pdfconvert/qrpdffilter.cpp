/*
 * Copies the fixed information fields into the writer's info and writes the report with the
 * library writer. When the parameters ask for no compression, it then rewrites the file
 * uncompressed.
 */
#include "pdfconvert/qrpdffilter.h"

#include "pdfconvert/pdfstreams.h"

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
    // Compression starts as ctNone, so every export takes the rewrite step, and that step removes
    // the PDF if it fails.
    if (PDFDocumentParam.Compression == TPDFCompression::ctNone)
        UncompressPdfStreams(pdfPath);
}

}  // namespace pdfconvert
