// The .mdx production index of dBase IV/5: 1024-byte blocks, a tag table of up to 47 tags, and per
// tag a header (key expression, FOR clause, key type) and a B-tree of its keys. The engine reads
// only the tag definitions (keys are built in memory) and writes the whole file when it changes.
#pragma once

#include "platform/codepage.h"
#include "platform/dbase/dbftag.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

inline constexpr int kMdxMaxTags = 47;

// Tag definitions of an .mdx of `size` bytes, reading only its header and tag headers through
// `read` (offset, length); throws DbfError(Damaged) naming fileName for a file that is not one.
QList<DbfTagDef> readMdxTags(const std::function<QByteArray(qint64, qint64)>& read, qint64 size,
                             const QString& fileName);

// A complete .mdx holding the tags' keys in their in-memory order.
QByteArray buildMdx(const QString& tableBaseName, const std::vector<std::unique_ptr<DbfTag>>& tags,
                    CodePage page);

// The 12-byte key dBase IV stores for a number (packed decimal with exponent and sign).
QByteArray mdxNumericKey(double value);

}  // namespace platform
