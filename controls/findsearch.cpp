/*
 * Looks up and steps through a data set's rows for the find edit. A table is searched by key
 * through its index when TableIndex is set, or otherwise with a case-insensitive partial Locate.
 * Any other data set is scanned from its first row with a case-sensitive prefix test. Each
 * function leaves the data set on the row it reached.
 */
#include "controls/findsearch.h"

#include "core/strutil.h"
#include "platform/db/tdataset.h"
#include "platform/db/ttable.h"

namespace controls {

namespace {

platform::TTable* asTable(const FindTarget& t)
{
    return qobject_cast<platform::TTable*>(t.DataSet);
}

void useTableIndex(const FindTarget& t)
{
    // The index is switched only when its name differs, ignoring case.
    if (platform::TTable* table = asTable(t); table && table->IndexName().compare(t.TableIndex, Qt::CaseInsensitive) != 0)
        table->SetIndexName(t.TableIndex);
}

QString currentValue(const FindTarget& t)
{
    return t.DataSet->FieldByName(t.Field)->AsString();
}

}  // namespace

bool canSearch(const FindTarget& t)
{
    // These checks come before any currentValue call, which uses FieldByName unchecked. typeChar
    // calls canSearch before findText, and stepRow calls it itself.
    if (!t.DataSet || !t.DataSet->Active() || !t.DataSet->FindField(t.Field))
        return false;
    platform::TTable* table = asTable(t);
    if (!table || t.TableIndex.isEmpty())
        return true;
    const QStringList names = table->GetIndexNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& n) { return n.compare(t.TableIndex, Qt::CaseInsensitive) == 0; });
}

std::optional<QString> findText(const FindTarget& t, const QString& typed)
{
    if (platform::TTable* table = asTable(t)) {
        useTableIndex(t);
        if (!t.TableIndex.isEmpty()) {
            table->SetKey();
            table->FieldByName(t.Field)->SetAsString(typed);
            table->GotoNearest();
        } else {
            table->Locate(t.Field, {typed}, platform::loCaseInsensitive | platform::loPartialKey);
        }
        if (table->IsEmpty() || table->currentRow() == 0)
            return std::nullopt;
        const QString value = currentValue(t);
        // A nearest-key search may land past the prefix, so the row's value must start with the
        // typed text, compared in upper case. "ab" against "Abbey" gives "AB" twice and matches;
        // "abz" against "Acme" fails.
        const int n = int(typed.trimmed().size());
        if (core::UpperCaseCz(typed) != core::UpperCaseCz(value.left(n)))
            return std::nullopt;
        return value;
    }
    platform::TDataSet* query = t.DataSet;
    query->First();
    // With no match, the scan leaves the query at its end.
    while (!query->Eof()) {
        const QString value = currentValue(t);
        if (value.startsWith(typed))
            return value;
        query->Next();
    }
    return std::nullopt;
}

std::optional<QString> stepRow(const FindTarget& t, TNextRecType how, bool down, const QString& text)
{
    platform::TDataSet* ds = t.DataSet;
    if (!canSearch(t) || (down ? ds->Eof() : ds->Bof()))
        return std::nullopt;
    if (asTable(t))
        useTableIndex(t);
    const auto move = [&] { down ? ds->Next() : ds->Prior(); };
    const auto atEnd = [&] { return down ? ds->Eof() : ds->Bof(); };
    // Example: with rows "A", "A", "B" and the first "A" current, nrNextValue moving down skips to
    // "B", while a single move gives the second "A".
    if (how == nrNextValue) {
        while (currentValue(t) == text && !atEnd())
            move();
    } else {
        move();
    }
    return currentValue(t);
}

}  // namespace controls
