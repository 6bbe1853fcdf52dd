// The index rebuild: drops and re-creates the tags of the user tables, packs the notes and, for the
// whole installation, rebuilds the tags of the reference tables. Every table must be closed by its
// holders first: each is opened exclusive, without its production index, so a missing or damaged
// .mdx is rebuilt instead of refused.
#pragma once

#include "core/config.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace core {

// The reference tables with their tags, in the order of the rebuild.
extern const std::vector<TIndex> ReferenceIndexList;

struct TIndexFailure {
    QString table;    // file name as listed
    QString message;  // the engine's message
};

// The meter's steps: one per user tag, one for the pack and, with all tables, one per reference table.
int ReindexStepCount(bool allTables);

// Rebuilds in the database folder and calls `step` after each step. A table that is missing is left
// out; a table that fails is named in the result, once, and the rest goes on.
QList<TIndexFailure> RebuildIndexes(const QString& databaseDir, bool allTables, const std::function<void()>& step);

}  // namespace core
