// The SQLite module "dbf": a virtual table over one dBase table of the engine, so that local SQL
// reads and writes the files themselves. Equality on the leading columns of a tag whose key is
// plain columns (VERSION+CISLO+NR, ID) is answered from the tag's in-memory keys.
//   CREATE VIRTUAL TABLE temp."nl_pol" USING dbf('/data/NL_POL.dbf')
#pragma once

#include <QString>

struct sqlite3;

namespace platform {

void registerDbfModule(sqlite3* db);

// The declared SQL type of each engine column type, which TQuery reads back into field types.
QString dbfSqlType(char type, int width, int decimals);

}  // namespace platform
