/*
 * Reads and writes protocols in two tables. taProt holds one row per protocol, and taProtValues
 * holds rows keyed by PROT_ID and FIELD, each with a short VALUE and a MEMO_VALUE. ProtocolExists
 * both checks for a protocol and moves taProt's cursor onto it, and the code relies on that
 * position before Edit or Delete. Saving appends a complete new set of rows before deleting the
 * old set, and deleting keeps a copy to put back, so a failure leaves the earlier rows in place.
 */
#include "checks/protstorage.h"

#include "consignment/dmnl.h"
#include "core/datetime.h"

#include <QRegularExpression>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

// A value row as it was read, to put back when a delete cannot finish.
struct TValueRow {
    QVariant id, field, value, memo;
};

void checkFits(const platform::TDataSet& table, const QString& column, const QString& key, const QString& value)
{
    // The column's declared size is the limit. The exception names the entry's key, which can
    // differ from the column, as CAR_LICPLATE does for LICPLATE.
    const int width = table.FieldByName(column)->Size();
    if (value.size() > width)
        throw EProtocolValueTooLong(key, width);
}

int lastId(platform::TTable& table)
{
    // The ID index stays set for the caller. An empty table gives 0, so the first id handed out is
    // 1.
    table.SetIndexName(u"ID"_s);
    table.Last();
    return table.IsEmpty() ? 0 : table.FieldByName(u"ID"_s)->AsInteger();
}

void exec(platform::TQuery& query, const QString& sql, const QVariantHash& params)
{
    query.SetSQL(sql);
    query.SetParams(params);
    query.ExecSQL();
}

void appendValue(platform::TTable& values, int id, int protocol, const QString& field, const QVariant& value,
                 const QVariant& memo)
{
    values.Append();
    values.FieldByName(u"ID"_s)->SetAsInteger(id);
    values.FieldByName(u"PROT_ID"_s)->SetAsInteger(protocol);
    values.FieldByName(u"FIELD"_s)->SetValue(field);
    // A null variant leaves its column unset, so each row carries a value, a memo or both.
    if (!value.isNull())
        values.FieldByName(u"VALUE"_s)->SetValue(value);
    if (!memo.isNull())
        values.FieldByName(u"MEMO_VALUE"_s)->SetValue(memo);
    values.Post();
}

}  // namespace

bool ProtocolExists(consignment::TdmNL& dmNL, int id)
{
    platform::TTable& prot = dmNL.taProt;
    prot.SetIndexName(u"ID"_s);
    // FindNearest can stop on a higher id, so the id found is compared as well.
    prot.FindNearest({id});
    return !prot.Eof() && !prot.IsEmpty() && prot.FieldByName(u"ID"_s)->AsInteger() == id;
}

void ReadProtocolValues(consignment::TdmNL& dmNL, int id, core::TAssocArray& values)
{
    values.Clear();
    if (!ProtocolExists(dmNL, id))
        return;
    platform::TTable& rows = dmNL.taProtValues;
    rows.SetIndexName(u"PROT_ID"_s);
    rows.FindNearest({id});
    // Rows are ordered by PROT_ID, so the walk stops at the first row of another protocol. A
    // non-empty memo is read in place of VALUE.
    for (; !rows.Eof() && rows.FieldByName(u"PROT_ID"_s)->AsInteger() == id; rows.Next()) {
        const QString memo = rows.FieldByName(u"MEMO_VALUE"_s)->AsString();
        values.SetValue(rows.FieldByName(u"FIELD"_s)->AsString().trimmed(),
                        memo.isEmpty() ? rows.FieldByName(u"VALUE"_s)->AsString() : memo);
    }
}

int AppendProtocol(consignment::TdmNL& dmNL, const QString& version)
{
    platform::TTable& prot = dmNL.taProt;
    const int id = lastId(prot) + 1;
    prot.Append();
    prot.FieldByName(u"ID"_s)->SetAsInteger(id);
    prot.FieldByName(u"VERSION"_s)->SetAsString(version);
    prot.Post();
    return id;
}

void SaveProtocolValues(consignment::TdmNL& dmNL, int id, const TProtocolHeader& header,
                        const std::vector<TProtocolEntry>& entries)
{
    platform::TTable& prot = dmNL.taProt;
    platform::TTable& rows = dmNL.taProtValues;
    // Every size is checked before anything is written, so a value that does not fit leaves the
    // stored protocol untouched. Memo-only entries skip the value check.
    checkFits(prot, u"PLACE"_s, u"PLACE"_s, header.place);
    checkFits(prot, u"LICPLATE"_s, u"CAR_LICPLATE"_s, header.licplate);
    for (const TProtocolEntry& e : entries) {
        checkFits(rows, u"FIELD"_s, e.key, e.key);
        if (e.store == TProtocolEntry::Value)
            checkFits(rows, u"VALUE"_s, e.key, e.value);
    }
    if (!ProtocolExists(dmNL, id))
        throw std::runtime_error("protocol row missing");

    // Example: the old rows have ids 10 to 14 and the table's last id is 20. The new rows get 21
    // onward, and success deletes this protocol's rows below 21.
    const int first = lastId(rows) + 1;
    const QVariantHash keys{{u"id"_s, id}, {u"first"_s, first}};
    try {
        int next = first;
        const int width = rows.FieldByName(u"VALUE"_s)->Size();
        for (const TProtocolEntry& e : entries) {
            if (e.value.isEmpty())
                continue;
            switch (e.store) {
            case TProtocolEntry::Value:
                appendValue(rows, next++, id, e.key, e.value, {});
                break;
            case TProtocolEntry::ValueAndMemo:
                // The value row holds the first width characters and the memo row holds the whole
                // text, both under the same FIELD.
                appendValue(rows, next++, id, e.key, e.value.left(width), {});
                appendValue(rows, next++, id, e.key, {}, e.value);
                break;
            case TProtocolEntry::MemoOnly:
                appendValue(rows, next++, id, e.key, {}, e.value);
                break;
            }
        }
        // This moves taProt back onto the protocol before its header is edited.
        ProtocolExists(dmNL, id);
        prot.Edit();
        prot.FieldByName(u"PLACE"_s)->SetAsString(header.place);
        prot.FieldByName(u"DATE"_s)->SetValue(header.date.isValid() ? QVariant(header.date) : QVariant());
        prot.FieldByName(u"LICPLATE"_s)->SetAsString(header.licplate);
        prot.Post();
    } catch (...) {
        // Pending changes are cancelled, then this protocol's rows from first onward are removed,
        // leaving the old set intact.
        if (rows.State() != platform::TDataSetState::dsBrowse)
            rows.Cancel();
        if (prot.State() != platform::TDataSetState::dsBrowse)
            prot.Cancel();
        exec(dmNL.qrTemp, u"delete from prot_values.dbf where PROT_ID=:id and ID>=:first"_s, keys);
        rows.Refresh();
        throw;
    }
    // The old rows are removed only after the header has been posted.
    exec(dmNL.qrTemp, u"delete from prot_values.dbf where PROT_ID=:id and ID<:first"_s, keys);
    rows.Refresh();
    ProtocolExists(dmNL, id);
}

void DeleteProtocol(consignment::TdmNL& dmNL, int id)
{
    platform::TTable& rows = dmNL.taProtValues;
    std::vector<TValueRow> kept;
    rows.SetIndexName(u"PROT_ID"_s);
    rows.FindNearest({id});
    for (; !rows.Eof() && rows.FieldByName(u"PROT_ID"_s)->AsInteger() == id; rows.Next())
        kept.push_back({rows.FieldByName(u"ID"_s)->Value(), rows.FieldByName(u"FIELD"_s)->Value(),
                        rows.FieldByName(u"VALUE"_s)->Value(), rows.FieldByName(u"MEMO_VALUE"_s)->Value()});
    // A single statement removes all the value rows; the snapshot above lets them be put back if
    // the protocol row cannot be deleted.
    exec(dmNL.qrTemp, u"delete from prot_values.dbf where PROT_ID=:id"_s, {{u"id"_s, id}});
    rows.Refresh();
    try {
        if (ProtocolExists(dmNL, id))
            dmNL.taProt.Delete();
    } catch (...) {
        for (const TValueRow& r : kept)
            appendValue(rows, r.id.toInt(), id, r.field.toString(), r.value, r.memo);
        throw;
    }
}

QDate ProtocolDate(const QString& text)
{
    // A blank date edit names no date, though the date routine would read a day into it.
    if (!text.contains(QRegularExpression(u"\\d"_s)))
        return {};
    core::TDate date;
    date.SetText(text);
    // A negative day number marks text that the date routine could not read.
    if (date.GetDayNumber() < 0)
        return {};
    return QDate(date.Year(), date.Month(), date.Day());
}

QString ProtocolValue(consignment::TdmNL& dmNL, int id, const QString& key)
{
    platform::TQuery& query = dmNL.qrTemp;
    // Only VALUE is read, so a text kept in MEMO_VALUE alone returns empty, as a missing row does.
    query.SetSQL(u"select p.\"VALUE\" from prot_values.dbf p where p.PROT_ID=:id and p.FIELD=:field"_s);
    query.SetParams({{u"id"_s, id}, {u"field"_s, key}});
    query.Open();
    const QString value = query.IsEmpty() ? QString() : query.FieldByName(u"VALUE"_s)->AsString();
    query.Close();
    return value;
}

}  // namespace checks
