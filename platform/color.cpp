#include "platform/color.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

// System colour indexes of the original platform that the stored values use, mapped onto the palette.
QColor systemColor(std::uint32_t index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 5: return pal.color(QPalette::Base);                // window
    case 8: return pal.color(QPalette::Text);                // window text
    case 13: return pal.color(QPalette::Highlight);          // highlight
    case 14: return pal.color(QPalette::HighlightedText);    // highlight text
    case 16: return pal.color(QPalette::Dark);               // button shadow
    case 18: return pal.color(QPalette::ButtonText);         // button text
    case 20: return pal.color(QPalette::Light);              // button highlight
    case 23: return pal.color(QPalette::ToolTipText);        // info text
    case 24: return pal.color(QPalette::ToolTipBase);        // info background
    default: return pal.color(QPalette::Button);             // 15, button face, and anything else
    }
}

}  // namespace

QColor colorFromBgr(std::uint32_t value)
{
    if ((value >> 24) == 0xFF)
        return systemColor(value & 0xFF);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t bgrFromColor(const QColor& color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) | (std::uint32_t(color.blue()) << 16);
}

}  // namespace platform
