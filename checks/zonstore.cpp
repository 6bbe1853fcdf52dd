/*
 * Reads, writes and deletes accident reports kept in two tables. taZONList holds one row per
 * report under ID, and taZONItems holds its goods under ZON_ID, each with its own ID.
 * ReadZONReport turns the report row into typed values and the goods into string maps.
 * ZONUnstorableValue finds a value the tables cannot hold. SaveZONReport rewrites the report row
 * and replaces all of its goods, and DeleteZONReport removes both. Each lookup switches a table's
 * index tag, so the table's order and position change with each call.
 */
#include "checks/zonstore.h"

#include "consignment/dmnl.h"
#include "platform/codepage.h"
#include "platform/db/tfield.h"

namespace checks {

using namespace Qt::Literals::StringLiterals;

// The goods columns copied in both directions; other item keys are not saved, but
// ZONUnstorableValue still checks them.
const QStringList ZONItemColumns{u"CISLO"_s,      u"NR"_s,       u"P3A"_s,     u"P4"_s,
                                 u"MNOZSTVI"_s,   u"ZADR_PROST"_s, u"MATERIAL"_s, u"SELHANI"_s};

namespace {

const QString kId = u"ID"_s;
const QString kReportId = u"ZON_ID"_s;

// The highest ID of the table + 1 (1 for an empty one); leaves the table on its ID tag.
int nextId(platform::TTable& table)
{
    table.SetIndexName(kId);
    table.Last();
    return table.IsEmpty() ? 1 : table.FieldByName(kId)->AsInteger() + 1;
}

// Positions the goods on the first row of the report; false when it has none.
bool firstItemOf(platform::TTable& items, int id)
{
    items.SetIndexName(kReportId);
    items.SetKey();
    items.FieldByName(kReportId)->SetAsInteger(id);
    items.GotoNearest();
    // GotoNearest can land on a later report's goods or past the end, so the ZON_ID is checked.
    return !items.Eof() && items.FieldByName(kReportId)->AsInteger() == id;
}

QString unstorable(const platform::TTable& table, const QString& column, const QString& value)
{
    const platform::TField* field = table.FindField(column);
    // A value is unstorable when its column is missing, when a string column is shorter than the
    // text, or when the table's code page cannot encode one of its characters.
    if (!field || (field->DataType() == platform::TFieldType::ftString && value.size() > field->Size()) ||
        platform::firstUnencodable(table.handle()->codePage(), value) >= 0)
        return value;
    return {};
}

}  // namespace

void OpenZONTables(consignment::TdmNL& dm)
{
    if (!dm.Opened)
        dm.OpenTables();
    dm.RefreshTables();
}

bool FindZONReport(consignment::TdmNL& dm, int id)
{
    platform::TTable& reports = dm.taZONList;
    reports.SetIndexName(kId);
    reports.SetKey();
    reports.FieldByName(kId)->SetAsInteger(id);
    return reports.GotoKey();
}

TZONReport ReadZONReport(consignment::TdmNL& dm, int id)
{
    TZONReport report;
    report.id = id;
    if (!FindZONReport(dm, id))
        return report;
    platform::TTable& reports = dm.taZONList;
    for (int i = 0; i < reports.FieldCount(); ++i) {
        const platform::TField* field = reports.Fields(i);
        if (field->FieldName() == kId)
            continue;
        switch (field->DataType()) {
        case platform::TFieldType::ftDate:
            // Null dates become an invalid QDate; types other than date and text are read as
            // integers.
            report.values.insert(field->FieldName(), field->IsNull() ? QDate() : field->AsDateTime().date());
            break;
        case platform::TFieldType::ftString:
        case platform::TFieldType::ftMemo:
        case platform::TFieldType::ftBlob:
            report.values.insert(field->FieldName(), field->AsString());
            break;
        default:
            report.values.insert(field->FieldName(), field->AsInteger());
        }
    }
    platform::TTable& items = dm.taZONItems;
    // Walks the goods in ZON_ID order until the ZON_ID changes or the table ends.
    for (bool more = firstItemOf(items, id); more; more = !items.Eof() && items.FieldByName(kReportId)->AsInteger() == id) {
        TZONItem item;
        for (const QString& column : ZONItemColumns)
            item.insert(column, items.FieldByName(column)->AsString());
        report.items.push_back(item);
        items.Next();
    }
    return report;
}

QString ZONUnstorableValue(consignment::TdmNL& dm, const TZONReport& report)
{
    // Only values held as QString are checked; dates and integers are skipped, and the first
    // failing value is returned.
    for (auto it = report.values.cbegin(); it != report.values.cend(); ++it)
        if (it.value().typeId() == QMetaType::QString)
            if (const QString bad = unstorable(dm.taZONList, it.key(), it.value().toString()); !bad.isEmpty())
                return bad;
    for (const TZONItem& item : report.items)
        for (auto it = item.cbegin(); it != item.cend(); ++it)
            if (const QString bad = unstorable(dm.taZONItems, it.key(), it.value()); !bad.isEmpty())
                return bad;
    return {};
}

int SaveZONReport(consignment::TdmNL& dm, TZONReport& report)
{
    platform::TTable& reports = dm.taZONList;
    // An ID of 0 takes the next free ID. A non-zero ID that is not found is appended under that
    // same ID. Otherwise the existing row is edited.
    if (report.id == 0 || !FindZONReport(dm, report.id)) {
        if (report.id == 0)
            report.id = nextId(reports);
        reports.Append();
        reports.FieldByName(kId)->SetAsInteger(report.id);
    } else {
        reports.Edit();
    }
    for (int i = 0; i < reports.FieldCount(); ++i) {
        platform::TField* field = reports.Fields(i);
        if (field->FieldName() != kId)
            field->SetValue(report.values.value(field->FieldName(), QString()));
    }
    reports.Post();

    platform::TTable& items = dm.taZONItems;
    // The IDs of the old goods are gathered before the new goods are appended. The walk therefore
    // sees only old rows, and the new rows, whose IDs are above them all, survive the deletion
    // below.
    std::vector<int> old;
    for (bool more = firstItemOf(items, report.id); more;
         more = !items.Eof() && items.FieldByName(kReportId)->AsInteger() == report.id) {
        old.push_back(items.FieldByName(kId)->AsInteger());
        items.Next();
    }
    for (const TZONItem& item : report.items) {
        const int id = nextId(items);
        items.Append();
        items.FieldByName(kId)->SetAsInteger(id);
        items.FieldByName(kReportId)->SetAsInteger(report.id);
        for (const QString& column : ZONItemColumns)
            items.FieldByName(column)->SetAsString(item.value(column));
        items.Post();
    }
    items.SetIndexName(kId);
    for (const int id : old) {
        items.SetKey();
        items.FieldByName(kId)->SetAsInteger(id);
        if (items.GotoKey())
            items.Delete();
    }
    reports.FlushBuffers();
    items.FlushBuffers();
    // Leaves the report list on the saved report.
    FindZONReport(dm, report.id);
    return report.id;
}

void DeleteZONReport(consignment::TdmNL& dm, int id)
{
    platform::TTable& items = dm.taZONItems;
    // Removes the goods first, then the report row; a missing report skips only its own delete.
    if (firstItemOf(items, id))
        while (!items.Eof() && items.FieldByName(kReportId)->AsInteger() == id)
            items.Delete();
    if (FindZONReport(dm, id))
        dm.taZONList.Delete();
    items.FlushBuffers();
    dm.taZONList.FlushBuffers();
}

}  // namespace checks
