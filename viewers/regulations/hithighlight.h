// Marking the hits of a search on the shown page: each occurrence of the text (any letter case) is
// wrapped in a span of its own, and the first one is scrolled into view. Only the hit is marked,
// never the elements around it, and a page marked before gets no second marks.
#pragma once

#include <QString>

namespace regulations {

// Class of the marking spans.
inline const QString HitClass = QStringLiteral("lexmora-hit");

// Script for the page view; it answers the number of marked hits.
QString HighlightScript(const QString& text);

}  // namespace regulations
