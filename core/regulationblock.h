// Pieces of the deciphered regulation pages: the picture-folder placeholder, the sized plain text of
// an enciphered BLOB, and the named blocks that panes and views cut out of a paragraph.
#pragma once

#include "core/strutil.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace core {

class TCipherManager;

// Deciphers the first `plainSize` bytes of an enciphered BLOB; the bytes beyond are ignored.
// A BLOB shorter than its SIZE_ value, or a negative one, is damaged data: std::runtime_error
// naming `what` (table and column), never a short or padded text.
QByteArray DecipherSizedBlob(const TCipherManager& manager, QByteArrayView blob, qint64 plainSize,
                             const QString& what);

// Every "{images_dir}" becomes the program folder written with "/" and ending in "/".
QString ReplaceImagesDir(const QString& text, const QString& programDir, const ReplaceProgress& progress = {});

// Block `blockName` of a page: the text strictly between "<!--" + name + "START-->" and
// "<!--" + name + "END-->" (empty when either marker is missing), framed by the page head and
// "</body></html>" unless bodyOnly, with a bold heading and a paragraph element on request.
// Without a block name, and for an empty page, the page itself.
QString RegulationBlock(const QString& page, const QString& blockName, bool bodyOnly, bool heading,
                        bool paragraph);

}  // namespace core
