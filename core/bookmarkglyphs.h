// The bookmark glyphs of the data module (its image list ilBook), 16 x 16: picture n (0 to 9) marks
// bookmark n; picture 10 + n is the same book greyed, the menu picture of a bookmark not yet set.
#pragma once

#include <QPixmap>

namespace core {

constexpr int BookmarkGlyphCount = 20;

// A null pixmap outside 0 .. BookmarkGlyphCount - 1.
QPixmap BookmarkGlyph(int index);

}  // namespace core
