// PDF output of prepared reports: vector pages (text stays text), one PDF page per prepared page at
// that page's size, with the document information the caller gives.
#pragma once

#include "platform/report/qrdocument.h"

#include <QString>
#include <vector>

namespace platform {

struct TQRPdfInfo {
    QString Author;
    QString Creator;
    QString Keywords;
    QString Subject;
    QString Title;
};

// The file appears only when complete (written under a temporary name, then renamed); an existing
// file of that name is replaced; empty information fields are left out. A document without pages
// gives one empty A4 page. Throws EReportError.
void writeReportPdf(const std::vector<const TQRPreparedDocument*>& docs, const QString& path, const TQRPdfInfo& info);

}  // namespace platform
