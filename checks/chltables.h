// The rows of the roadside check lists: chl.dbf (one row per check list) and chl_item.dbf (the
// substances found on the vehicle, keyed by check-list number and row number), read and written
// through the records module's cursors taChL and taChLItems.
#pragma once

#include <QString>

#include <vector>

namespace consignment {
class TdmNL;
}

namespace checks {

// One substance row of a check list. The regulation columns are copies taken when it was added.
struct TChlItem {
    int item = 0;
    QString version, cislo, nr, nazev, p3a, p3b, p4, p15;
    int pocet = 0;
    bool pocetN = true;  // the quantity is not stated
    QString unit;
};

// "CL" and the number as six digits; longer numbers keep their rightmost six.
QString WayBillOf(int id);
// Positions taChL on the check list; false when there is none.
bool LocateCheckList(consignment::TdmNL& dm, int id);
// Appends and posts a check list holding its number and WAYBILL only; the new number.
int AppendCheckList(consignment::TdmNL& dm);
// Deletes the substance rows of the check list, then its own row.
void DeleteCheckList(consignment::TdmNL& dm, int id);

std::vector<TChlItem> ReadChlItems(consignment::TdmNL& dm, int id);
// Positions taChLItems on the row; false when there is none.
bool LocateChlItem(consignment::TdmNL& dm, int id, int item);
// Appends the row under the next row number of the check list (gaps stay) and returns that number.
int AppendChlItem(consignment::TdmNL& dm, int id, TChlItem row);
// The quantity as typed: leading digits; none or 0 is "not stated".
void SetChlItemQuantity(consignment::TdmNL& dm, int id, int item, const QString& quantity, const QString& unit);
void DeleteChlItem(consignment::TdmNL& dm, int id, int item);

// Item 10: "UN 1203( 300 l ), UN 1005( notStated )".
QString SubstanceListText(const std::vector<TChlItem>& items, const QString& notStated);
int TotalQuantity(const std::vector<TChlItem>& items);
// The points of ADR 1.1.3.6 of the load; -1 when a substance allows no exemption.
qint64 UnderLimitPoints(const std::vector<TChlItem>& items);

}  // namespace checks
