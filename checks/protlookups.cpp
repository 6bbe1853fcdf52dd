/*
 * Builds the SQL text of each look-up edit from its storage key; each statement still holds %s for
 * the typed text. In the carrier and driver look-ups, check-list rows carry a key that begins with
 * C and protocol rows a key that begins with P. ParseLookupKey splits such a key when the select
 * handler gets it.
 */
#include "checks/protlookups.h"

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

// The engine cannot sort a union of grouped joins by itself: the unions below sort as a derived table.
// Protocols' values of one key with the highest protocol number and that protocol's value of a
// second key as the grey line.
QString protocolRows(const QString& key, const QString& second)
{
    // key and second are spliced into the quotes as they are; the callers here pass only constant
    // field names.
    return uR"(select a."VALUE" as NAME, 'P' || max(a.PROT_ID) as PROT_ID, b."VALUE" as ADR )"
           uR"(from prot_values.dbf a left join prot_values.dbf b on b.PROT_ID=a.PROT_ID and b.FIELD=')"_s +
           second + uR"(' where a.FIELD=')"_s + key +
           uR"(' and lower(a."VALUE") like lower('%s') group by a."VALUE", b."VALUE")"_s;
}

}  // namespace

std::optional<TProtocolLookup> ProtocolLookup(const QString& key)
{
    if (key == u"CARRIER")
        return TProtocolLookup{
            // Check-list carriers are grouped by name and address under their highest ID.
            u"select * from (select TRA_NAME as NAME, 'C' || max(ID) as PROT_ID, TRA_ADD as ADR from chl.dbf "
            "where lower(TRA_NAME) like lower('%s') group by TRA_NAME, TRA_ADD union "_s +
                protocolRows(u"CARRIER"_s, u"CARRIER_PLACE"_s) + u") order by NAME"_s,
            u"NAME"_s, u"PROT_ID"_s, u"ADR"_s};
    // DRIVER2 offers the same rows as DRIVER: one row per check list and the protocol values
    // stored under DRIVER.
    if (key == u"DRIVER" || key == u"DRIVER2")
        return TProtocolLookup{u"select * from (select TRA_DRI as NAME, 'C' || ID as PROT_ID, '' as ADR from chl.dbf "
                               "where lower(TRA_DRI) like lower('%s') union "_s +
                                   protocolRows(u"DRIVER"_s, u"DRIVER_ADDRESS"_s) + u") order by NAME"_s,
                               u"NAME"_s, u"PROT_ID"_s, u"ADR"_s};
    // No key field, so choosing an orderer fills nothing else.
    if (key == u"ORDERER")
        return TProtocolLookup{uR"(select distinct p."VALUE" as NAME from prot_values.dbf p )"
                               uR"(where p.FIELD='ORDERER' and lower(p."VALUE") like lower('%s') order by 1)"_s,
                               u"NAME"_s, {}, {}};
    // union all keeps a place found in both tables twice; %s appears twice.
    if (key == u"PLACE")
        return TProtocolLookup{
            uR"(select distinct PLACE from chl.dbf where lower(PLACE) like lower('%s') union all )"
            uR"(select distinct p."VALUE" as PLACE from prot_values.dbf p )"
            uR"(where p.FIELD='PLACE' and lower(p."VALUE") like lower('%s') order by 1)"_s,
            u"PLACE"_s, {}, {}};
    // Every CHECK_EXECUTOR key searches the first inspector's values, and its key is the bare
    // protocol number, without P.
    if (key.startsWith(u"CHECK_EXECUTOR"))
        return TProtocolLookup{uR"(select p."VALUE" as NAME, max(p.PROT_ID) as PROT_ID from prot_values.dbf p )"
                               uR"(where p.FIELD='CHECK_EXECUTOR' and lower(p."VALUE") like lower('%s') )"
                               uR"(group by p."VALUE" order by 1)"_s,
                               u"NAME"_s, u"PROT_ID"_s, {}};
    return std::nullopt;
}

TLookupKey ParseLookupKey(const QString& value)
{
    // Examples: P12 gives {true, 12}, C7 gives {false, 7}, 12.0 gives {false, 12}, and an empty
    // string gives {false, 0}.
    const bool letter = !value.isEmpty() && !value[0].isDigit();
    // The engine may hand a number over as "12.0".
    return {value.startsWith(u'P'), int(value.mid(letter ? 1 : 0).trimmed().toDouble())};
}

}  // namespace checks
