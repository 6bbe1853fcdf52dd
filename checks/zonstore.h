// The accident reports as the records module stores them: one row of zon.dbf per report and one row
// of zon_latky.dbf per dangerous good, in the order of their IDs. The editor, the list and the
// printed reports read and write a report only through these routines.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>

#include <vector>

namespace consignment {
class TdmNL;
}

namespace checks {

// The columns of one dangerous good of a report, as text, by column name (CISLO, NR, P3A, P4,
// MNOZSTVI, ZADR_PROST, MATERIAL, SELHANI).
using TZONItem = QMap<QString, QString>;

struct TZONReport {
    int id = 0;  // 0 until the first save
    // Every column of zon.dbf but ID, by name: DATUM a QDate, MRTVI_P and ZRANENI_P numbers, the
    // others text. A column missing here is stored empty.
    QVariantMap values;
    std::vector<TZONItem> items;

    QString text(const QString& column) const { return values.value(column).toString(); }
    // The character at position (from 1) of a flag string is "1".
    bool flag(const QString& column, int position) const { return text(column).mid(position - 1, 1) == u'1'; }
};

extern const QStringList ZONItemColumns;

// Opens the user tables when they are closed, and reads them again: what every accident-report
// window does first.
void OpenZONTables(consignment::TdmNL& dm);

// Moves taZONList to the report; false when the table holds no such report.
bool FindZONReport(consignment::TdmNL& dm, int id);
// The report and its goods; an empty report with the given ID when the table lacks it.
TZONReport ReadZONReport(consignment::TdmNL& dm, int id);

// The first value that the tables cannot hold as it stands (too long for its column, or a character
// the tables' code page lacks), or an empty text when everything fits.
QString ZONUnstorableValue(consignment::TdmNL& dm, const TZONReport& report);

// Writes the report (a new one gets the highest ID + 1) and replaces its goods by the report's.
// The new goods are in the table before the old ones go, so a failure midway loses nothing that was
// saved. Check ZONUnstorableValue first: this writes whatever it is given. Leaves taZONList on the
// report and returns its ID.
int SaveZONReport(consignment::TdmNL& dm, TZONReport& report);

// Deletes the report and its goods.
void DeleteZONReport(consignment::TdmNL& dm, int id);

}  // namespace checks
