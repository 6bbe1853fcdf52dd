// The copy of the consignment notes of an older installation's data folder into the user tables:
// notes (into the live notes or the archive), their items, the addresses and the archive. A number
// that a note, an archived note or stray items already hold here is never overwritten: that note
// and its items are skipped and reported. Imported addresses take new numbers after the last one
// here, and the imported notes name them by those. The copy runs with the four tables opened
// exclusive; when it fails, the tables are put back as they were before it began.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace consignment {

// The folder holds no note tables of an older version.
class TNoImportData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TImportResult {
    int notes = 0;
    int items = 0;
    int addresses = 0;
    QStringList skipped;  // note numbers taken here already
};

// done, total rows; called after every row read from the source.
using TImportProgress = std::function<void(int done, int total)>;

// The user tables must be closed by the caller (they are opened exclusive here). Throws
// TNoImportData for a folder without nl.dbf, nl_pol.dbf and nl_adresy.dbf; any other failure
// (a damaged source table, a value that does not fit, a table in use) throws after the user
// tables were restored.
TImportResult ImportNotes(const QString& sourceDir, const QString& databaseDir, bool notesIntoArchive,
                          const TImportProgress& progress = {});

}  // namespace consignment
