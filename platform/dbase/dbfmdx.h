// The .mdx production index of dBase IV/5: 1024-byte blocks, a tag table of up to 47 tags, and per
// tag a header (key expression, FOR clause, key type) and a B-tree of its keys. The engine reads
// only the tag definitions (keys are built in memory) and writes the whole file when it changes.
#pragma once

#include "platform/codepage.h"
#include "platform/dbase/dbfheader.h"
#include "platform/dbase/dbftag.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <optional>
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

// The state of the table an .mdx was built from, kept in header bytes that dBase leaves unused, so
// that an open notices an .mdx that missed changes (a writer killed, a full disk).
struct DbfMdxState {
    quint32 count = 0;
    DbfChangeCounters counters;
    bool operator==(const DbfMdxState&) const = default;
};
inline constexpr int kMdxStateBytes = 64;  // read this much of the file to find the state
void setMdxState(QByteArray& mdx, const DbfMdxState& state);
// nullopt for an .mdx written by another program.
std::optional<DbfMdxState> mdxState(QByteArrayView header);

// The 12-byte key dBase IV stores for a number (packed decimal with exponent and sign).
QByteArray mdxNumericKey(double value);

}  // namespace platform
