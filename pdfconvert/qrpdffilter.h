// The PDF document parameters of the converter and the routine that writes a loaded report as PDF.
#pragma once

#include "platform/report/qrdocument.h"
#include "platform/report/qrpdf.h"

#include <QString>

namespace pdfconvert {

enum class TPDFCompression : quint8 { ctNone, ctDeflate };
enum class TPageLayout : quint8 { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };
enum class TPageMode : quint8 { pmUseNone, pmUseOutlines, pmUseThumbs, pmFullScreen };
enum TPDFProtectionOption : quint8 {
    coPrint = 1 << 0, coModifyStructure = 1 << 1, coCopyInformation = 1 << 2, coModifyAnnotation = 1 << 3,
    coPrintHi = 1 << 4, coFillAnnotation = 1 << 5, coExtractInfo = 1 << 6, coAssemble = 1 << 7
};

struct TPDFDocumentParam {
    bool AutoLaunch = false;
    TPDFCompression Compression = TPDFCompression::ctNone;
    QString Author = QStringLiteral("Windows 9x/NT/2000/XP User");
    QString Creator = QStringLiteral("llPDFLib program");
    QString Keywords = QStringLiteral("llPDFLib");
    QString Subject = QStringLiteral("None");
    QString Title = QStringLiteral("No Title");
    TPageLayout PageLayout = TPageLayout::plSinglePage;
    TPageMode PageMode = TPageMode::pmUseNone;
    bool ProtectionEnabled = false;
    quint8 ProtectionOptions = 0;
    QString OwnerPassword;
    QString UserPassword;
    qint32 JPEGQuality = 80;
};

// Never changed at run time.
extern const TPDFDocumentParam PDFDocumentParam;

// The writer opens nothing after writing, sets no protection and shows the first page in the
// reader's default layout and mode, which is what the parameters ask; it takes the information fields.
void ApplyPdfDocumentParams(platform::TQRPdfInfo& document);
// Writes every page of the loaded report into one PDF file; nothing without a report.
void ExportPrinterToPdf(const QString& pdfPath, const platform::TQRPreparedDocument* printer);

}  // namespace pdfconvert
