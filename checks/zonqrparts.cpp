/*
 * Builds the drawing pieces the three forms share, all placed on a band in design pixels. caption
 * makes an empty, wrapped label that the translation fills. value narrows a caption to 16 high and
 * tags it -1, the same tag frame gives its shapes. mark pairs a frame with a centred value that
 * setMark fills with "x" or clears. section and options combine these into numbered headings and
 * columns of boxes.
 */
#include "checks/zonqrparts.h"

#include "platform/form.h"

namespace checks::zonqr {

using namespace platform;

// Side of an option box; option captions start 18 to the right of its left edge, which leaves a
// gap of 6.
constexpr double kMarkSize = 12;

using namespace Qt::Literals::StringLiterals;

TQRFont font(double size, bool bold)
{
    TQRFont f;
    f.Size = size;
    f.Bold = bold;
    return f;
}

void setUpPage(TQuickRep& report)
{
    report.Page.LeftMargin = 10;
    // The right margin is what remains of 210 mm after the 10 mm left margin and the content width
    // kWidth.
    report.Page.RightMargin = 210 - 10 - designToMm(kWidth);
    report.Page.TopMargin = 10;
    report.Page.BottomMargin = 10;
    report.Font = font(8);
    // A form still prints when its data set has no rows, as for a report without goods.
    report.PrintIfEmpty = true;
}

TQRLabel* caption(TQRBand* band, const QString& name, double left, double top, double width, double size, bool bold)
{
    TQRLabel* l = band->AddLabel(name, left, top, QString());
    l->Font = font(size, bold);
    l->AutoSize = false;
    l->WordWrap = true;
    l->Transparent = true;
    l->Width = width;
    l->Height = 30;
    return l;
}

TQRLabel* value(TQRBand* band, const QString& name, double left, double top, double width, double size)
{
    TQRLabel* l = caption(band, name, left, top, width, size);
    l->Height = 16;
    SetTag(l, -1);
    return l;
}

TQRLabel* mark(TQRBand* band, const QString& name, double left, double top)
{
    frame(band, name + QStringLiteral("Box"), left, top, kMarkSize, kMarkSize);
    TQRLabel* x = value(band, name, left, top - 1, kMarkSize);
    x->Alignment = taCenter;
    x->WordWrap = false;
    return x;
}

void setMark(TQRLabel* mark, bool ticked)
{
    mark->Caption = ticked ? QStringLiteral("x") : QString();
}

TQRShape* frame(TQRBand* band, const QString& name, double left, double top, double width, double height)
{
    TQRShape* s = band->AddShape(name, TQRShapeType::qrsRectangle, left, top, width, height);
    s->Brush.Clear = true;
    SetTag(s, -1);
    return s;
}

void section(TQRBand* band, int number, const QString& name, double top)
{
    TQRLabel* label = value(band, u"vlSection%1"_s.arg(number), 0, top, 18, 9);
    label->Font.Bold = true;
    label->Caption = QString::number(number) + u'.';
    caption(band, name, 20, top, kWidth - 20, 9, true);
}

// Options side by side in columns, each a box and its caption.
std::vector<TQRLabel*> options(TQRBand* band, const QString& prefix, int count, int columns, double top)
{
    std::vector<TQRLabel*> marks;
    const double width = (kWidth - 20) / columns;
    // Columns fill top to bottom, with rows = count / columns rounded up: 7 options in 2 columns
    // give 4 rows, with options 1 to 4 at left 20 and options 5 to 7 at left 369.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const double left = 20 + (i / rows) * width;
        const double y = top + (i % rows) * kRow;
        const QString n = QString::number(i + 1);
        marks.push_back(mark(band, u"mk"_s + prefix + n, left, y));
        caption(band, u"lb"_s + prefix + n, left + 18, y, width - 22)->Height = kRow;
    }
    return marks;
}

}  // namespace checks::zonqr
