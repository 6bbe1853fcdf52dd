/*
 * Collects drawing as print commands. Each call converts its box from design pixels relative to
 * the band into millimetres offset by the origin from setOrigin, then appends one command to the
 * last page. The document therefore needs a page before anything is drawn. The returned index lets
 * a caller find its command on that page again.
 */
#include "platform/report/qrcanvas.h"

namespace platform {

QPointF TQRCanvas::toMm(QPointF p) const
{
    // The origin is already in millimetres and is added after scaling; only the point itself is
    // converted.
    return m_origin + QPointF(designToMm(p.x()), designToMm(p.y()));
}

QRectF TQRCanvas::toMm(const QRectF& box) const
{
    // Only the top-left moves with the origin; width and height are just scaled.
    return QRectF(toMm(box.topLeft()), QSizeF(designToMm(box.width()), designToMm(box.height())));
}

int TQRCanvas::add(TQRPrintCommand&& c)
{
    page().commands.push_back(std::move(c));
    return int(page().commands.size() - 1);
}

int TQRCanvas::text(const QRectF& box, const QString& text, const TQRFont& font, TAlignment alignment, int rotation)
{
    TQRPrintCommand c;
    c.kind = TQRPrintCommand::Text;
    c.rect = toMm(box);
    c.text = text;
    c.font = font;
    c.alignment = alignment;
    c.rotation = rotation;
    return add(std::move(c));
}

namespace {

TQRPrintCommand shape(TQRPrintCommand::Kind kind, const TQRPen& pen, const TQRBrush& brush)
{
    TQRPrintCommand c;
    c.kind = kind;
    c.penColor = pen.Color;
    // No pen becomes a width of 0, which draws no outline, while the style is kept a drawable one.
    c.penWidth = pen.Style == Qt::NoPen ? 0 : designToMm(pen.Width);
    c.penStyle = pen.Style == Qt::NoPen ? Qt::SolidLine : pen.Style;
    // A clear brush leaves brushColor invalid, which means unfilled.
    if (!brush.Clear)
        c.brushColor = brush.Color;
    return c;
}

}  // namespace

int TQRCanvas::rectangle(const QRectF& box, const TQRPen& pen, const TQRBrush& brush)
{
    TQRPrintCommand c = shape(TQRPrintCommand::Rectangle, pen, brush);
    c.rect = toMm(box);
    return add(std::move(c));
}

int TQRCanvas::ellipse(const QRectF& box, const TQRPen& pen, const TQRBrush& brush)
{
    TQRPrintCommand c = shape(TQRPrintCommand::Ellipse, pen, brush);
    c.rect = toMm(box);
    return add(std::move(c));
}

int TQRCanvas::fill(const QRectF& box, const QColor& color)
{
    // The NoPen pen gives the rectangle no outline, so only the fill shows.
    return rectangle(box, TQRPen{color, 0, Qt::NoPen}, TQRBrush{color, false});
}

int TQRCanvas::line(QPointF from, QPointF to, const TQRPen& pen)
{
    TQRPrintCommand c = shape(TQRPrintCommand::Line, pen, TQRBrush{{}, true});
    // The rect is not normalized: topLeft holds from and bottomRight holds to, whatever their
    // order on the page.
    c.rect = QRectF(toMm(from), toMm(to));
    return add(std::move(c));
}

int TQRCanvas::image(const QRectF& box, int picture)
{
    TQRPrintCommand c;
    c.kind = TQRPrintCommand::Image;
    c.rect = toMm(box);
    c.image = picture;
    return add(std::move(c));
}

void TQRCanvas::frame(const QRectF& box, const TQRFrame& f)
{
    // Each side switched on in the frame becomes its own solid line command, so a full frame adds
    // four commands.
    const TQRPen pen{f.Color, f.Width, Qt::SolidLine};
    if (f.DrawTop)
        line(box.topLeft(), box.topRight(), pen);
    if (f.DrawBottom)
        line(box.bottomLeft(), box.bottomRight(), pen);
    if (f.DrawLeft)
        line(box.topLeft(), box.bottomLeft(), pen);
    if (f.DrawRight)
        line(box.topRight(), box.bottomRight(), pen);
}

}  // namespace platform
