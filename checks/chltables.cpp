/*
 * Reads and writes check lists in taChL and their substance rows in taChLItems, positioning both
 * cursors through the ID index. The functions that locate, append, edit or delete move these
 * shared cursors, so callers cannot rely on a position held before the call. Substance rows of a
 * list are found by seeking its ID with item 0 and walking forward while the ID matches. The
 * item-10 text, total quantity and exemption points are then worked out from the rows read.
 */
#include "checks/chltables.h"

#include "consignment/dmnl.h"
#include "core/regulationlookup.h"
#include "core/strutil.h"

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

// Only fills the search key; the caller then moves with GotoNearest for the first row at or after
// it, or with GotoKey for an exact match.
void seekItem(platform::TTable& items, int id, int item)
{
    items.SetIndexName(u"ID"_s);
    items.SetKey();
    items.FieldByName(u"ID"_s)->SetAsInteger(id);
    items.FieldByName(u"ITEM"_s)->SetAsInteger(item);
}

TChlItem currentItem(platform::TTable& t)
{
    // Every text column is trimmed of surrounding blanks.
    const auto s = [&](const QString& f) { return t.FieldByName(f)->AsString().trimmed(); };
    TChlItem r;
    r.item = t.FieldByName(u"ITEM"_s)->AsInteger();
    r.version = s(u"VERSION"_s);
    r.cislo = s(u"CISLO"_s);
    r.nr = s(u"NR"_s);
    r.nazev = s(u"NAZEV"_s);
    r.p3a = s(u"P3A"_s);
    r.p3b = s(u"P3B"_s);
    r.p4 = s(u"P4"_s);
    r.p15 = s(u"P15"_s);
    r.pocet = t.FieldByName(u"POCET"_s)->AsInteger();
    r.pocetN = t.FieldByName(u"POCET_N"_s)->AsBoolean();
    r.unit = s(u"UNIT"_s);
    return r;
}

}  // namespace

QString WayBillOf(int id)
{
    // Example: id 42 gives CL000042; id 1234567 keeps its rightmost six digits and gives CL234567.
    return u"CL"_s + core::PadLeft(QString::number(id), 6, u'0').right(6);
}

bool LocateCheckList(consignment::TdmNL& dm, int id)
{
    platform::TTable& t = dm.taChL;
    t.SetIndexName(u"ID"_s);
    t.SetKey();
    t.FieldByName(u"ID"_s)->SetAsInteger(id);
    t.GotoNearest();
    // GotoNearest may stop on a later list, so the ID is compared to tell a real hit from a
    // neighbour or the end.
    return !t.Eof() && t.FieldByName(u"ID"_s)->AsInteger() == id;
}

int AppendCheckList(consignment::TdmNL& dm)
{
    platform::TTable& t = dm.taChL;
    t.SetIndexName(u"ID"_s);
    t.Last();
    // The new number follows the highest ID, and an empty table starts at 1; lower numbers freed
    // by deletes are not reused.
    const int id = t.IsEmpty() ? 1 : t.FieldByName(u"ID"_s)->AsInteger() + 1;
    t.Append();
    t.FieldByName(u"ID"_s)->SetAsInteger(id);
    t.FieldByName(u"WAYBILL"_s)->SetAsString(WayBillOf(id));
    t.Post();
    return id;
}

void DeleteCheckList(consignment::TdmNL& dm, int id)
{
    // The rows are read into a vector first, so deleting them does not disturb the walk that found
    // them.
    for (const TChlItem& row : ReadChlItems(dm, id))
        DeleteChlItem(dm, id, row.item);
    if (LocateCheckList(dm, id))
        dm.taChL.Delete();
}

std::vector<TChlItem> ReadChlItems(consignment::TdmNL& dm, int id)
{
    platform::TTable& t = dm.taChLItems;
    seekItem(t, id, 0);
    t.GotoNearest();
    std::vector<TChlItem> rows;
    for (; !t.Eof() && t.FieldByName(u"ID"_s)->AsInteger() == id; t.Next())
        rows.push_back(currentItem(t));
    return rows;
}

bool LocateChlItem(consignment::TdmNL& dm, int id, int item)
{
    seekItem(dm.taChLItems, id, item);
    return dm.taChLItems.GotoKey();
}

int AppendChlItem(consignment::TdmNL& dm, int id, TChlItem row)
{
    int last = 0;
    // Example: with items 1, 3 the new row gets 4; after deleting 3 from 1..3 it gets 3 again.
    for (const TChlItem& r : ReadChlItems(dm, id))
        last = std::max(last, r.item);
    platform::TTable& t = dm.taChLItems;
    t.Append();
    t.FieldByName(u"ID"_s)->SetAsInteger(id);
    t.FieldByName(u"ITEM"_s)->SetAsInteger(last + 1);
    const std::pair<const char*, const QString*> texts[] = {
        {"VERSION", &row.version}, {"CISLO", &row.cislo}, {"NR", &row.nr}, {"NAZEV", &row.nazev},
        {"P3A", &row.p3a},         {"P3B", &row.p3b},     {"P4", &row.p4}, {"P15", &row.p15}};
    for (const auto& [field, value] : texts)
        t.FieldByName(QLatin1String(field))->SetAsString(*value);
    // A new row starts with quantity 0 marked not stated until SetChlItemQuantity changes it.
    t.FieldByName(u"POCET"_s)->SetAsInteger(0);
    t.FieldByName(u"POCET_N"_s)->SetAsBoolean(true);
    t.FieldByName(u"UNIT"_s)->SetAsString(QString());
    t.Post();
    return last + 1;
}

void SetChlItemQuantity(consignment::TdmNL& dm, int id, int item, const QString& quantity, const QString& unit)
{
    if (!LocateChlItem(dm, id, item))
        return;
    const int count = core::ParseInt(quantity.trimmed());
    platform::TTable& t = dm.taChLItems;
    t.Edit();
    // A count of 0 or less stores 0 and sets not stated; "300" stores 300 with POCET_N false.
    t.FieldByName(u"POCET"_s)->SetAsInteger(std::max(count, 0));
    t.FieldByName(u"POCET_N"_s)->SetAsBoolean(count <= 0);
    t.FieldByName(u"UNIT"_s)->SetAsString(unit);
    t.Post();
}

void DeleteChlItem(consignment::TdmNL& dm, int id, int item)
{
    if (LocateChlItem(dm, id, item))
        dm.taChLItems.Delete();
}

QString SubstanceListText(const std::vector<TChlItem>& items, const QString& notStated)
{
    QStringList parts;
    for (const TChlItem& r : items)
        parts << u"UN "_s + r.cislo + u"( "_s + (r.pocetN ? notStated : QString::number(r.pocet) + u' ' + r.unit) + u" )"_s;
    return parts.join(u", "_s);
}

int TotalQuantity(const std::vector<TChlItem>& items)
{
    int total = 0;
    // POCET is added as stored; rows not stated add 0 and units are not compared.
    for (const TChlItem& r : items)
        total += r.pocet;
    return total;
}

qint64 UnderLimitPoints(const std::vector<TChlItem>& items)
{
    qint64 points = 0;
    for (const TChlItem& r : items) {
        // A row without a transport category adds no points.
        if (r.p15.isEmpty())
            continue;
        const int factor = core::TransportCategoryFactor(r.cislo, core::ParseInt(r.p15));
        // One substance without a factor makes the whole load -1, whatever the other rows hold.
        if (factor < 0)
            return -1;
        // Example: 300 units at factor 3 add 900; qint64 keeps large products from overflowing
        // int.
        points += qint64(r.pocet) * factor;
    }
    return points;
}

}  // namespace checks
