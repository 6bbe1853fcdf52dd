// Where bands and components put their drawing while a report is prepared: turns design-pixel
// boxes relative to the printing band into millimetre commands on the current page.
#pragma once

#include "platform/report/qrdocument.h"

#include <QPointF>
#include <QRectF>

namespace platform {

class TQRCanvas {
public:
    explicit TQRCanvas(TQRPreparedDocument& doc) : m_doc(doc) {}

    TQRPreparedDocument& document() { return m_doc; }
    TQRPreparedPage& page() { return m_doc.pages.back(); }
    // Origin of the printing band on the page, in millimetres.
    void setOrigin(QPointF mm) { m_origin = mm; }

    // Each returns the index of its command on the current page.
    int text(const QRectF& box, const QString& text, const TQRFont& font, TAlignment alignment, int rotation);
    int rectangle(const QRectF& box, const TQRPen& pen, const TQRBrush& brush);
    int ellipse(const QRectF& box, const TQRPen& pen, const TQRBrush& brush);
    int fill(const QRectF& box, const QColor& color);
    int line(QPointF from, QPointF to, const TQRPen& pen);
    int image(const QRectF& box, int picture);
    void frame(const QRectF& box, const TQRFrame& frame);

private:
    QRectF toMm(const QRectF& box) const;
    QPointF toMm(QPointF p) const;
    int add(TQRPrintCommand&& c);

    TQRPreparedDocument& m_doc;
    QPointF m_origin;
};

}  // namespace platform
