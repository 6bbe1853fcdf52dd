// Database utility routines shared by the schema upgrade, the index rebuild and the import of older
// notes: columns by name, copying a record between layouts, adding a tag, packing a table.
#pragma once

#include "platform/db/tdataset.h"
#include "platform/dbase/dbftable.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace core {

// Column names compare upper-cased and trimmed on both sides.
bool FieldExists(const QString& fieldName, const platform::TDataSet& dataSet);
int FieldIndex(const QString& fieldName, const platform::TDataSet& table);  // -1 when missing

// Copies the current record's values into the same-named fields of the target, which must be in
// edit or insert state; auto-increment targets are skipped. Does not post.
void CopyMatchingFields(const platform::TDataSet& source, platform::TDataSet& target);

// Options of AddDbfIndex.
enum : std::uint8_t { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 64 };

// Adds a tag to a table's production index, opening the table exclusive. Key fields are names
// separated by ";"; an expression, when given, is the key (stored upper case). Returns 0, or -1
// after reporting the engine's error through the index-failure handler.
int AddDbfIndex(const QString& tableFile, const QString& tagName, const QString& keyFields,
                const QString& keyExpression, const QString& keyCondition, std::uint8_t options);
// The same on a table already open exclusive; raises the engine's error.
void AddTag(platform::DbfTable& table, const QString& tagName, const QString& keyFields,
            const QString& keyExpression, const QString& keyCondition, std::uint8_t options);
// The key of a tag without an expression. Several fields are joined as texts, numbers through STR()
// and dates through DTOS(), since "+" would add numbers and refuse dates.
QString KeyOfFields(const platform::DbfTable& table, const QString& keyFields);

// Receives the table file and the engine's message when AddDbfIndex fails. Without a handler the
// failure is logged, and the caller answers for the -1 (the index rebuild names failed tables itself).
void SetIndexFailureHandler(std::function<void(const QString& tableFile, const QString& message)> handler);

// The table opened exclusive from the database folder without its production index, so that a
// missing or damaged .mdx does not stop a rebuild. Raises the engine's error.
std::shared_ptr<platform::DbfTable> OpenForRebuild(const QString& tableFile);

// Removes the deleted records of a table, opening it exclusive; makes its folder the current one.
void PackTable(const QString& tableFile);

}  // namespace core
