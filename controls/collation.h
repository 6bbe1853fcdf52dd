// Order of texts in sorted lists and trees: the Czech collation, whatever the process locale says.
#pragma once

#include <QString>

namespace controls {

int compareTexts(const QString& a, const QString& b, Qt::CaseSensitivity sensitivity);

}  // namespace controls
