/*
 * Implements the components a band prints. Text components work in two passes that must run in
 * order. prepareToPrint takes the value, lets OnPrint change it, splits it into lines and settles
 * the left edge and width; print then draws from those cached results. Shapes draw from their own
 * bounds. Images keep the encoded bytes and hand them to the document.
 */
#include "platform/report/qrcomponents.h"

#include "platform/report/qrband.h"
#include "platform/report/qrcanvas.h"
#include "platform/report/qrerror.h"
#include "platform/report/qrfonts.h"
#include "platform/report/quickrep.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {

TQRPrintable::TQRPrintable(TQRBand* band, const QString& name) : QObject(band)
{
    setObjectName(name);
}

void TQRPrintable::SetBounds(double left, double top, double width, double height)
{
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

TQRBand* TQRPrintable::ParentBand() const
{
    return static_cast<TQRBand*>(parent());
}

TQuickRep* TQRPrintable::ParentReport() const
{
    return ParentBand()->ParentReport();
}

TQRCustomLabel::TQRCustomLabel(TQRBand* band, const QString& name) : TQRPrintable(band, name)
{
    // The report's font is copied once, at construction; a component on a band without a report
    // keeps the default font.
    if (TQuickRep* rep = ParentReport())
        Font = rep->Font;
}

namespace {

double widestLine(const TQRFont& font, const QStringList& lines)
{
    double widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, mmToDesign(reportTextWidth(font, line)));
    return widest;
}

}  // namespace

double TQRCustomLabel::TextWidth() const
{
    return widestLine(Font, reportTextLines(Font, value()));
}

double TQRCustomLabel::prepareToPrint()
{
    m_value = value();
    if (OnPrint)
        OnPrint(this, m_value);
    // Wrapping applies only to a fixed-width, unrotated label; otherwise -1 is passed as the
    // width.
    const bool wraps = WordWrap && !AutoSize && Rotation == 0;
    m_lines = reportTextLines(Font, m_value, wraps ? designToMm(Width) : -1);
    m_left = Left;
    m_width = Width;
    if (AutoSize && Rotation == 0) {
        // Take Left 10, Width 65 and a widest line of 40. A right-justified label then starts at
        // 35 and a centred one at 22.5; a left-justified one keeps Left.
        const double widest = widestLine(Font, m_lines);
        // Grows away from the edge it is aligned to.
        if (Alignment == taRightJustify)
            m_left = Left + Width - widest;
        else if (Alignment == taCenter)
            m_left = Left + (Width - widest) / 2;
        m_width = widest;
    }
    if (!AutoStretch)
        return 0;
    // With 3 lines of 15 design pixels and Height 17, the label asks its band for 28 more.
    const double needed = m_lines.size() * mmToDesign(reportLineHeight(Font));
    return qMax(0.0, needed - Height);
}

void TQRCustomLabel::print(TQRCanvas& canvas, double stretch)
{
    // Only an auto-stretching label takes the band's extra height. The fill comes first so the
    // text lands on top of it.
    const double height = Height + (AutoStretch ? stretch : 0);
    const QRectF box(m_left, Top, m_width, height);
    if (!Transparent)
        canvas.fill(box, Color);
    const double lineHeight = mmToDesign(reportLineHeight(Font));
    for (int i = 0; i < m_lines.size(); ++i) {
        // Rotated lines stand side by side, each a column one line-height wide, and use the
        // unstretched Height with no cut.
        if (Rotation == 90) {
            const int command = canvas.text(QRectF(m_left + i * lineHeight, Top, lineHeight, Height), m_lines[i], Font,
                                            Alignment, 90);
            printed(canvas, command);
            continue;
        }
        // A line that would start below the box is cut, as the box clips it.
        if (i > 0 && i * lineHeight >= height)
            break;
        const int command = canvas.text(QRectF(m_left, Top + i * lineHeight, m_width, lineHeight), m_lines[i], Font,
                                        Alignment, 0);
        printed(canvas, command);
    }
    canvas.frame(box, Frame);
}

QString TQRDBText::value() const
{
    // Empty without a data set or field, and at the end of the data, so this value never asks
    // FieldText there.
    return DataSet && !DataField.isEmpty() && !DataSet->Eof() ? DataSet->FieldText(DataField) : QString();
}

TQRMemo::TQRMemo(TQRBand* band, const QString& name) : TQRCustomLabel(band, name)
{
    // AutoSize is turned off because prepareToPrint wraps only when it is off.
    AutoSize = false;
    WordWrap = true;
}

QString TQRSysData::value() const
{
    const TQuickRep* rep = ParentReport();
    switch (Data) {
    case TQRSysDataType::qrsPageNumber: return Text + QString::number(rep->PageNumber());
    case TQRSysDataType::qrsPageCount: return Text + QStringLiteral("00");  // width holder until the count is known
    case TQRSysDataType::qrsReportTitle: return Text + rep->ReportTitle;
    }
    return Text;
}

void TQRSysData::printed(TQRCanvas& canvas, int command)
{
    // Passes the report the current page's index, the command's index and the prefix text. The
    // current page is the last one, since the canvas draws there.
    if (Data == TQRSysDataType::qrsPageCount)
        ParentReport()->deferPageCount(canvas.document().PageCount() - 1, command, Text);
}

void TQRShape::print(TQRCanvas& canvas, double)
{
    // stretch is ignored: shapes keep their design size however far the band grows.
    const QRectF box(Left, Top, Width, Height);
    const double midY = Top + Height / 2;
    const double midX = Left + Width / 2;
    switch (Shape) {
    case TQRShapeType::qrsRectangle: canvas.rectangle(box, Pen, Brush); break;
    case TQRShapeType::qrsCircle: canvas.ellipse(box, Pen, Brush); break;
    case TQRShapeType::qrsHorLine: canvas.line({Left, midY}, {Left + Width, midY}, Pen); break;
    case TQRShapeType::qrsVertLine: canvas.line({midX, Top}, {midX, Top + Height}, Pen); break;
    case TQRShapeType::qrsTopAndBottom:
        canvas.line(box.topLeft(), box.topRight(), Pen);
        canvas.line(box.bottomLeft(), box.bottomRight(), Pen);
        break;
    case TQRShapeType::qrsRightAndLeft:
        canvas.line(box.topLeft(), box.bottomLeft(), Pen);
        canvas.line(box.topRight(), box.bottomRight(), Pen);
        break;
    }
}

void TQRImage::SetPicture(const QByteArray& encoded)
{
    QBuffer buffer;
    buffer.setData(encoded);
    QImageReader reader(&buffer);
    // Bytes whose pixel size cannot be read are dropped, leaving HasPicture false; otherwise they
    // are kept unchanged.
    m_pixels = reader.size();
    m_picture = m_pixels.isValid() ? encoded : QByteArray();
}

void TQRImage::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
    SetPicture(file.readAll());
    if (!HasPicture())
        throw EReadError(QStringLiteral("\"%1\" holds no picture.").arg(path).toStdString());
}

void TQRImage::SetImage(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    SetPicture(png);
}

void TQRImage::print(TQRCanvas& canvas, double)
{
    if (m_picture.isEmpty())
        return;
    QRectF box(Left, Top, Width, Height);
    // Without Stretch, the picture keeps its pixel size. A 100 by 40 picture centred in a 65 by 17
    // box at 0,0 starts at -17.5, -11.5 and spills past every edge.
    if (!Stretch) {
        // One picture pixel is one design pixel; the box clips nothing, it only places.
        QSizeF natural(m_pixels);
        box = Center ? QRectF(box.center() - QPointF(natural.width() / 2, natural.height() / 2), natural)
                     : QRectF(box.topLeft(), natural);
    }
    // The frame follows the component's box, not the picture's.
    canvas.image(box, canvas.document().addPicture(m_picture));
    canvas.frame(QRectF(Left, Top, Width, Height), Frame);
}

}  // namespace platform
