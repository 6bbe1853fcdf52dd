/*
 * Finds where a note number is in use by counting the matching IDs in the live notes, the archive
 * and the items, one statement at a time on the caller's TQuery. The number is passed as a
 * parameter.
 */
#include "consignment/notenumbers.h"

#include "platform/db/tquery.h"

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

bool holds(platform::TQuery& sql, const QString& table, const QString& number)
{
    // Closed before and after, so the caller's query comes back closed and ready for the next
    // statement.
    sql.Close();
    sql.SetSQL(u"select count(*) from "_s + table + u" where ID=:id"_s);
    sql.ParamByName(u"id"_s).SetAsString(number);
    sql.Open();
    const bool held = !sql.IsEmpty() && sql.Fields(0)->AsInteger() > 0;
    sql.Close();
    return held;
}

}  // namespace

TNoteNumberUse NoteNumberUse(platform::TQuery& sql, const QString& number)
{
    // The order decides what is reported: a number held by both the live notes and the items gives
    // Live.
    if (holds(sql, u"nl"_s, number))
        return TNoteNumberUse::Live;
    if (NoteNumberArchived(sql, number))
        return TNoteNumberUse::Archived;
    if (holds(sql, u"nl_pol"_s, number))
        return TNoteNumberUse::Items;
    return TNoteNumberUse::Free;
}

bool NoteNumberArchived(platform::TQuery& sql, const QString& number)
{
    return holds(sql, u"nl_archiv"_s, number);
}

}  // namespace consignment
