// The decimal separator of the user's locale, one character ("." when the locale gives more).
#pragma once

#include <QChar>

namespace controls {

QChar decimalSeparator();

}  // namespace controls
