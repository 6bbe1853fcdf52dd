// Which chapter page holds a paragraph: chapters 2.2 and 4.1 are split into one page per section,
// sections 1.10 to 1.11 and 6.10 to 6.12 have two-digit numbers, every other chapter is one page.
#pragma once

#include <QString>

namespace regulations {

// 7.5.2.1 → 7.5; 2.2.62.1 → 2.2.62; 1.10.3.2 → 1.10; empty → empty.
QString ParagraphPage(const QString& paragraph);

}  // namespace regulations
