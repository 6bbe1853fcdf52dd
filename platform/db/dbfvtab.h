// The SQLite module "dbf": a virtual table over one dBase table of the engine, so that local SQL
// reads and writes the files themselves. Equality on the leading columns of a tag whose key is
// plain columns (VERSION+CISLO+NR, ID) is answered from the tag's in-memory keys.
//   CREATE VIRTUAL TABLE temp."nl_pol" USING dbf('/data/NL_POL.dbf')
#pragma once

#include <QString>

struct sqlite3;

namespace platform {

class DbfTable;

void registerDbfModule(sqlite3* db);

// What a virtual table was declared from (file, columns, tags): a different signature means the
// virtual table must be created again.
QString dbfLayoutSignature(const DbfTable& table);

// The declared SQL type of each engine column type, which TQuery reads back into field types.
QString dbfSqlType(char type, int width, int decimals);

}  // namespace platform
