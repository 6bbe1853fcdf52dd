/*
 * Writes prepared reports to a PDF file. QPdfWriter draws every page into a memory buffer through
 * renderReportPage, and while it does so TPdfPictureUse records each image in the order it is
 * first drawn. completePdf then appends the document information and the original JPEG pictures to
 * those bytes, and QSaveFile writes the result. Each page after the first gets its own page layout
 * before newPage, so pages of different sizes can sit in one file.
 */
#include "platform/report/qrpdf.h"

#include "platform/report/qrerror.h"
#include "platform/report/qrpdfupdate.h"
#include "platform/report/qrrender.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace platform {

namespace {

// Dots per inch of the PDF device; the pages are scaled to it as 1200 / 25.4 ≈ 47.24 device pixels
// per millimetre.
constexpr int kPdfResolution = 1200;

// The page size is given as a custom size with ExactMatch, so a size that is not standard is not
// rounded to a nearby paper format.
QPageLayout layoutOf(const QSizeF& mm)
{
    // The size as the sheet lies, so a landscape page comes out wider than high.
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void writeReportPdf(const std::vector<const TQRPreparedDocument*>& docs, const QString& path, const TQRPdfInfo& info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfPictureUse drawn;
    {
        // The writer lives in its own block, so it is destroyed before completePdf reads the
        // buffer.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(info.Creator);
        writer.setTitle(info.Title);
        const TQRPreparedPage* first = nullptr;
        // The first page that exists in any of the documents sets the starting layout; null
        // documents and documents without pages are skipped.
        for (const TQRPreparedDocument* d : docs)
            if (!first && d && d->PageCount() > 0)
                first = &d->pages.front();
        // The layout has to be set before painter.begin, because the first page is opened with
        // whatever layout the writer holds at that moment.
        writer.setPageLayout(layoutOf(first ? first->size : QSizeF(210, 297)));
        QPainter painter;
        // A painter that cannot begin means no PDF can be produced, so the error is thrown before
        // any file is touched.
        if (!painter.begin(&writer))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(path).toStdString());
        const double pixelsPerMm = kPdfResolution / 25.4;
        bool started = false;
        for (const TQRPreparedDocument* d : docs) {
            for (int i = 0; d && i < d->PageCount(); ++i) {
                // Pictures are collected before the page is rendered, in the order of the page's
                // commands, so the list matches the order of the image objects in the written PDF.
                // Null pictures are not counted.
                for (const TQRPrintCommand& c : d->pages[i].commands)
                    if (c.kind == TQRPrintCommand::Image && !d->picture(c.image).isNull())
                        drawn.add(d, c.image);
                // The first page is already open when begin returns; every later page first gets
                // its own size and then a new page.
                if (started) {
                    writer.setPageLayout(layoutOf(d->pages[i].size));
                    writer.newPage();
                }
                started = true;
                renderReportPage(*d, i, painter, pixelsPerMm);
            }
        }
        painter.end();
    }
    const QByteArray pdf = completePdf(buffer.data(), info, drawn.pictures);
    QSaveFile file(path);
    // A failed open, a short write or a failed commit each lead to the same error, with the file's
    // error text attached.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()).toStdString());
}

}  // namespace platform
