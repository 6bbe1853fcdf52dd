// The small pictures of the date and time controls, drawn in code at their resource sizes:
// "PLUS", "MINUS", "TIMEPLUS", "TIMEMINUS", "DIARY", "DECYEAR", "DECMONTH", "INCMONTH",
// "INCYEAR", "ELLIPSE", "TODAY".
#pragma once

#include <QPixmap>
#include <QString>

namespace controls {

// A null pixmap for an unknown name.
QPixmap controlGlyph(const QString& name);

}  // namespace controls
