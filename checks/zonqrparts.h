// The pieces the three accident-report forms are drawn with: captions that the translation fills,
// value labels it leaves alone, and the box of an option with its "x".
#pragma once

#include "platform/report/quickrep.h"

#include <vector>

namespace checks::zonqr {

constexpr double kWidth = 718;  // A4 portrait less 10 mm margins, in design pixels
constexpr double kRow = 24;     // a row of options

platform::TQRFont font(double size, bool bold = false);
// Portrait A4 with 10 mm margins, 8-point text.
void setUpPage(platform::TQuickRep& report);
// A caption under the key "S" + name from its third character, wrapped within the width.
platform::TQRLabel* caption(platform::TQRBand* band, const QString& name, double left, double top, double width,
                            double size = 8, bool bold = false);
// A value the report fills; the translation passes it by.
platform::TQRLabel* value(platform::TQRBand* band, const QString& name, double left, double top, double width,
                          double size = 8);
// The box of an option; the returned label holds "x" when the option is ticked.
platform::TQRLabel* mark(platform::TQRBand* band, const QString& name, double left, double top);
void setMark(platform::TQRLabel* mark, bool ticked);
// A frame the translation passes by.
platform::TQRShape* frame(platform::TQRBand* band, const QString& name, double left, double top, double width,
                          double height);

// The number and heading of a section of the report; the heading under the key of its name.
void section(platform::TQRBand* band, int number, const QString& name, double top);
// Options in columns from the left edge + 20, each a box and its caption "lb" + prefix + number.
std::vector<platform::TQRLabel*> options(platform::TQRBand* band, const QString& prefix, int count, int columns,
                                         double top);

}  // namespace checks::zonqr
