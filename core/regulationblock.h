// Pieces of the deciphered regulation pages: the picture-folder placeholder and the named blocks
// that panes and views cut out of a paragraph.
#pragma once

#include "core/strutil.h"

#include <QString>

namespace core {

// Every "{images_dir}" becomes the program folder written with "/" and ending in "/".
QString ReplaceImagesDir(const QString& text, const QString& programDir, const ReplaceProgress& progress = {});

// Block `blockName` of a page: the text strictly between "<!--" + name + "START-->" and
// "<!--" + name + "END-->" (empty when either marker is missing), framed by the page head and
// "</body></html>" unless bodyOnly, with a bold heading and a paragraph element on request.
// Without a block name, and for an empty page, the page itself.
QString RegulationBlock(const QString& page, const QString& blockName, bool bodyOnly, bool heading,
                        bool paragraph);

}  // namespace core
