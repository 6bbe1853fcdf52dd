/*
 * Builds report bands and runs their two-step printing. prepareToPrint asks each enabled component
 * for the extra height it needs and returns the band's full height. print then gives that extra
 * back to each component as stretch and draws the band's frame around the whole box. Components
 * made through Add are parented to the band and print in the order they were added.
 */
#include "platform/report/qrband.h"

#include "platform/report/qrcanvas.h"
#include "platform/report/quickrep.h"

namespace platform {

TQRBand::TQRBand(TQuickRep* report, TQRBandType type, const QString& name, double height)
    : QObject(report), BandType(type), Height(height)
{
    setObjectName(name);
}

TQuickRep* TQRBand::ParentReport() const
{
    QObject* p = parent();
    // Climbs the QObject parents until one is a report, so a band nested under another object
    // still finds it; returns null when there is none.
    while (p && !qobject_cast<TQuickRep*>(p))
        p = p->parent();
    return static_cast<TQuickRep*>(p);
}

TQRLabel* TQRBand::AddLabel(const QString& name, double left, double top, const QString& caption)
{
    TQRLabel* l = Add<TQRLabel>(name);
    l->Left = left;
    l->Top = top;
    l->Caption = caption;
    return l;
}

TQRShape* TQRBand::AddShape(const QString& name, TQRShapeType shape, double left, double top, double width, double height)
{
    TQRShape* s = Add<TQRShape>(name);
    s->Shape = shape;
    s->SetBounds(left, top, width, height);
    return s;
}

double TQRBand::prepareToPrint()
{
    double stretch = 0;
    for (TQRPrintable* c : m_components)
        if (c->Enabled)
            stretch = qMax(stretch, c->prepareToPrint());
    // Only the largest need counts: with Height 40 and components needing 0, 12 and 5, the band
    // takes 52.
    return Height + stretch;
}

void TQRBand::print(TQRCanvas& canvas, double width, double height)
{
    const double stretch = height - Height;
    for (TQRPrintable* c : m_components)
        if (c->Enabled)
            c->print(canvas, stretch);
    canvas.frame(QRectF(0, 0, width, height), Frame);
}

TQRChildBand::TQRChildBand(TQRBand* parent, const QString& name, double height)
    : TQRBand(parent->ParentReport(), TQRBandType::rbChild, name, height), m_parent(parent)
{
    parent->m_child = this;
}

TQRStringsBand::TQRStringsBand(TQuickRep* report, const QString& name, double height)
    : TQRBand(report, TQRBandType::rbDetail, name, height)
{
}

TQRGroup::TQRGroup(TQuickRep* report, const QString& name, double height)
    : TQRBand(report, TQRBandType::rbGroupHeader, name, height)
{
}

}  // namespace platform
