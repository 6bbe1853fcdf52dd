/*
 * Takes the default QLocale's decimal point, falling back to a period when it is not one
 * character.
 */
#include "controls/localeseparators.h"

#include <QLocale>

namespace controls {

QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point[0] : QChar('.');
}

}  // namespace controls
