/*
 * Keeps the tab widget's Window colour in its palette, either set explicitly or inherited from the
 * parent.
 */
#include "controls/pagecontrolcolor.h"

namespace controls {

TPageControlColor::TPageControlColor(QWidget* parent) : QTabWidget(parent) {}

QColor TPageControlColor::Color() const
{
    return palette().color(QPalette::Window);
}

void TPageControlColor::SetColor(const QColor& color)
{
    m_parentColor = false;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    setAutoFillBackground(true);
}

void TPageControlColor::SetParentColor(bool parentColor)
{
    // Turning ParentColor off keeps whatever palette is already in place.
    if (parentColor == m_parentColor)
        return;
    m_parentColor = parentColor;
    if (parentColor) {
        // An empty palette inherits the parent's again.
        setPalette(QPalette());
        setAutoFillBackground(false);
    }
}

}  // namespace controls
