// The statements of an update list applied to the substance table as one change: they run on a copy
// of its files (.dbf, .dbt, .mdx) in a private folder beside it, and the copy takes the table's
// place only when every statement and the enciphering of what they wrote held. A failure leaves the
// table as it was.
#pragma once

#include "core/update/updatestatement.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

class TCipherManager;

// The columns of the substance table that hold enciphered texts.
extern const QStringList SubstanceCipherColumns;

// Applies the statements to databaseDir + "adr.DBF"; reports (last index, index) after each.
// Throws TUpdateError when a statement does not fit the table (unknown column, value of the wrong
// type or too wide, insert of a key that exists) or a file cannot be written.
void ApplySubstanceStatements(const QString& databaseDir, const QList<TUpdateStatement>& statements,
                              const TCipherManager& cipher, const std::function<void(int maximum, int position)>& progress);

}  // namespace core
