// The contents outline of the packaging codes: one outline per language inside the program, group
// headings in bold and under each its codes, a line "[code] description" each.
#pragma once

#include <QString>

namespace controls {
class TCustomTagTreeView;
}

namespace packagings {

// The outline's resource path for the language; English for a language that has none (French).
QString ContentsResource(const QString& language);

// Replaces the tree by the outline of the language, fully expanded, with its first node selected.
void LoadContents(controls::TCustomTagTreeView& tree, const QString& language);

// The code of a code line ("[4G] ..." → "4G"); empty for a heading.
QString ContentsCode(const QString& nodeText);

}  // namespace packagings
