// Czech-aware text functions of the local SQL: UPPER, LOWER, LIKE (case-insensitive over all letters,
// accents significant) and the collation CZECH (ICU Czech rules, case and accents as secondary
// differences) that ORDER BY uses.
#pragma once

struct sqlite3;

namespace platform {

// Registers the functions and the collation on a connection; throws SqlError when SQLite refuses.
void registerCzechSql(sqlite3* db);

}  // namespace platform
