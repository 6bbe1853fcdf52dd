// Fonts of the report layer: the one place where the layouts' Arial becomes the metric-compatible
// Liberation Sans, and where a report font becomes a QFont that measures alike on every device.
#pragma once

#include "platform/report/qrtypes.h"

#include <QFont>
#include <QStringList>

namespace platform {

// Text is laid out and drawn in hundredths of a millimetre, so fonts are sized in that unit.
constexpr double kTextUnitsPerMm = 100.0;

void registerReportFonts();
QFont reportQFont(const TQRFont& font);
// Height of one line of the font, in millimetres.
double reportLineHeight(const TQRFont& font);
double reportTextWidth(const TQRFont& font, const QString& text);
// Breaks a text into lines: at its line breaks ("\r\n", "\n", "\r", "\v") and, when a width is
// given, at word boundaries (inside a word only when the word alone is too wide).
QStringList reportTextLines(const TQRFont& font, const QString& text, double widthMm = -1);

}  // namespace platform
