// User tables holding a little of everything the user writes, for the backup, restore and rebuild tests.
#pragma once

#include <QString>
#include <QStringList>

namespace userdata {

// Creates the user tables in the folder, with notes (memo texts, one deleted), items, addresses,
// under-limit records, check lists, protocols with values and accident reports.
void makeUserTables(const QString& folder);
// Every row of every user table there, as python3-dbfread reads them (columns without memo),
// and the memo texts as our engine reads them.
QStringList readAllRows(const QString& folder);

}  // namespace userdata
