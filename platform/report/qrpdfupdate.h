// Finishing touches on the toolkit's PDF, appended as one incremental update (the toolkit's bytes
// stay as written): the information dictionary with exactly the caller's fields, and each JPEG
// picture as its original file in place of the toolkit's re-encoded copy.
#pragma once

#include "platform/report/qrdocument.h"
#include "platform/report/qrpdf.h"

#include <QByteArray>
#include <set>
#include <utility>
#include <vector>

namespace platform {

// The encoded pictures in the order the pages first draw them, as the toolkit numbers its images.
struct TPdfPictureUse {
    std::vector<QByteArray> pictures;
    std::set<std::pair<const TQRPreparedDocument*, int>> seen;
    void add(const TQRPreparedDocument* doc, int picture)
    {
        if (seen.insert({doc, picture}).second)
            pictures.push_back(doc->pictureData(picture));
    }
};

// Throws EReportError when the PDF does not end as a PDF writer ends it.
QByteArray completePdf(const QByteArray& pdf, const TQRPdfInfo& info, const std::vector<QByteArray>& pictures);

}  // namespace platform
