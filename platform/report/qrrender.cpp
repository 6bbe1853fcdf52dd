/*
 * Draws one prepared page by replaying its print commands on a painter. The painter is scaled so
 * that one unit is a hundredth of a millimetre, the same unit in which reportQFont sizes fonts and
 * reportTextLines measures them, so text wraps the same on any device. Every shape and text box is
 * converted from millimetres with the same factor. The painter's state is saved and restored
 * around the page, so the caller's pen, brush and transform stay as they were.
 */
#include "platform/report/qrrender.h"

#include "platform/report/qrfonts.h"

#include <QPainter>

namespace platform {

namespace {

void drawText(QPainter& p, const TQRPrintCommand& c)
{
    p.setFont(reportQFont(c.font));
    p.setPen(c.font.Color);
    const double u = kTextUnitsPerMm;
    QRectF box(c.rect.left() * u, c.rect.top() * u, c.rect.width() * u, c.rect.height() * u);
    // TextDontClip lets glyphs that overhang the box still show. TextSingleLine keeps the text on
    // one line, because wrapping was already done when the page was prepared.
    const int align = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip
        | (c.alignment == taRightJustify ? Qt::AlignRight : c.alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
    if (c.rotation == 90) {
        // Reads upwards: the box's bottom left corner becomes the line's origin.
        p.save();
        p.translate(box.bottomLeft());
        p.rotate(-90);
        // Width and height are swapped because the box is drawn rotated, so its height becomes the
        // length of the line.
        p.drawText(QRectF(0, 0, box.height(), box.width()), align, c.text);
        p.restore();
        return;
    }
    p.drawText(box, align, c.text);
}

void setPenAndBrush(QPainter& p, const TQRPrintCommand& c)
{
    // A pen width of zero or less means no outline at all, not Qt's thinnest cosmetic pen. A width
    // of 0.5 mm becomes a pen 50 units wide.
    if (c.penWidth > 0) {
        QPen pen(c.penColor, c.penWidth * kTextUnitsPerMm, c.penStyle);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    // An invalid colour means no fill, so shapes stay transparent.
    p.setBrush(c.brushColor.isValid() ? QBrush(c.brushColor) : QBrush(Qt::NoBrush));
}

QRectF scaled(const QRectF& r)
{
    const double u = kTextUnitsPerMm;
    return QRectF(r.left() * u, r.top() * u, r.width() * u, r.height() * u);
}

}  // namespace

void renderReportPage(const TQRPreparedDocument& doc, int page, QPainter& painter, double pixelsPerMm)
{
    // at() throws on an index that is out of range, so a bad page index fails instead of reading
    // past the end.
    const TQRPreparedPage& pg = doc.pages.at(page);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Work in the same hundredths of a millimetre the text was measured in.
    painter.scale(pixelsPerMm / kTextUnitsPerMm, pixelsPerMm / kTextUnitsPerMm);
    for (const TQRPrintCommand& c : pg.commands) {
        switch (c.kind) {
        case TQRPrintCommand::Text:
            drawText(painter, c);
            break;
        case TQRPrintCommand::Rectangle:
            setPenAndBrush(painter, c);
            painter.drawRect(scaled(c.rect));
            break;
        case TQRPrintCommand::Ellipse:
            setPenAndBrush(painter, c);
            painter.drawEllipse(scaled(c.rect));
            break;
        case TQRPrintCommand::Line:
            setPenAndBrush(painter, c);
            // A line runs from the top-left to the bottom-right corner of its rectangle, so the
            // direction of the line is stored in that rectangle.
            painter.drawLine(scaled(c.rect).topLeft(), scaled(c.rect).bottomRight());
            break;
        case TQRPrintCommand::Image:
            // The picture is stretched to fill its rectangle exactly, without keeping its aspect
            // ratio.
            painter.drawImage(scaled(c.rect), doc.picture(c.image));
            break;
        }
    }
    painter.restore();
}

}  // namespace platform
