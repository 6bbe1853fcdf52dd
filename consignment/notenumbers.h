// Where a consignment-note number is already in use. The items of a note stay in the items table
// when the note moves to the archive, so a number is taken for as long as any of the three holds it.
#pragma once

#include <QString>

namespace platform {
class TQuery;
}

namespace consignment {

enum class TNoteNumberUse { Free, Live, Archived, Items };

// The first table, in the order live notes, archive, items, that holds the number.
TNoteNumberUse NoteNumberUse(platform::TQuery& sql, const QString& number);
bool NoteNumberArchived(platform::TQuery& sql, const QString& number);

}  // namespace consignment
