// The user tables of a database folder: every table the records data module owns, with its columns
// and the index tags that the index rebuild also makes. A new database gets them empty; tables a user
// already has are never touched here (their older layouts are the start-up upgrade's business).
#pragma once

#include <QString>

#include <array>

namespace consignment {

struct TUserTable {
    const char* file;     // as the system spells it
    const char* columns;  // column list of a "create table" statement
};

// In the order the records module opens them; the archive of notes, which it does not open, last.
extern const std::array<TUserTable, 13> UserTables;

// Creates each user table that the folder lacks, empty, in the Czech code page, with its tags;
// tables already there are left as they are. Engine errors pass to the caller.
void CreateUserTables(const QString& databaseDir);

}  // namespace consignment
