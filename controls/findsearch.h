// The look-up of the find edit: positions a table or query on the first row whose column begins
// with the typed text, or steps through the rows. No window involved.
#pragma once

#include <QString>
#include <optional>

namespace platform {
class TDataSet;
}

namespace controls {

enum TNextRecType { nrNextRecord, nrNextValue };

struct FindTarget {
    platform::TDataSet* DataSet = nullptr;
    QString Field;
    QString TableIndex;  // a table only: the index searched by key
};

// Open, holding the column, and for a table with TableIndex set, holding that index.
bool canSearch(const FindTarget& target);
// Moves the data set; the whole value of the matched row, or nothing when no row begins so.
std::optional<QString> findText(const FindTarget& target, const QString& typed);
// One step down or up from the current row; the value of the row reached, or nothing when there
// is no step to make (past the last or before the first row, or no look-up possible).
std::optional<QString> stepRow(const FindTarget& target, TNextRecType how, bool down, const QString& text);

}  // namespace controls
