// The consignment-note tables of a database folder: notes, their items, the address book and the
// postal codes, with the index tags that the index rebuild also makes. The archive of notes comes
// with the start-up's upgrade of the user tables.
#pragma once

#include <QString>

namespace consignment {

// Creates each of NL.dbf, NL_POL.dbf, NL_ADRESY.dbf and psc.dbf that the folder lacks, empty,
// with its tags; tables already there are left as they are. Engine errors pass to the caller.
void CreateNoteTables(const QString& databaseDir);

}  // namespace consignment
