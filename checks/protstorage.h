// The storage of the vehicle check protocols: one prot.dbf row per protocol and one prot_values.dbf
// row per filled entry, keyed by the entry's storage key. A memo is stored twice: its text (cut to
// the column) in VALUE for readers of that column, and whole in MEMO_VALUE, which reading prefers.
#pragma once

#include "core/assocarray.h"

#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

namespace consignment {
class TdmNL;
}

namespace checks {

inline const QString ProtocolVersion2012 = QStringLiteral("2012");

// A value that does not fit its column: the save refuses it before anything is written.
class EProtocolValueTooLong : public std::runtime_error {
public:
    EProtocolValueTooLong(const QString& key, int width)
        : std::runtime_error("protocol value too long"), Key(key), Width(width) {}
    QString Key;
    int Width;
};

// One entry of a protocol form as the save collects it.
struct TProtocolEntry {
    QString key;
    QString value;
    enum TStore { Value, ValueAndMemo, MemoOnly } store = Value;
};

// What the prot.dbf row takes from the form.
struct TProtocolHeader {
    QString place;
    QDate date;  // null: no date
    QString licplate;
};

// Positions taProt on the protocol and tells whether it exists.
bool ProtocolExists(consignment::TdmNL& dmNL, int id);
// The stored key/value pairs of the protocol (MEMO_VALUE before VALUE, a later row of a key wins);
// empty for a protocol without a row.
void ReadProtocolValues(consignment::TdmNL& dmNL, int id, core::TAssocArray& values);
// Appends a protocol row of that form version and returns its number (last ID + 1).
int AppendProtocol(consignment::TdmNL& dmNL, const QString& version);
// Replaces the protocol's row values and value rows. The new value rows are written before the old
// ones go, so a failure keeps the protocol as it was saved last; empty values leave no row.
void SaveProtocolValues(consignment::TdmNL& dmNL, int id, const TProtocolHeader& header,
                        const std::vector<TProtocolEntry>& entries);
// Deletes the protocol and its value rows together: a failure leaves both.
void DeleteProtocol(consignment::TdmNL& dmNL, int id);
// The date the DAY text names, read as the date edit writes it; null when it names none.
QDate ProtocolDate(const QString& text);
// A protocol value read by the look-ups of the protocol forms; empty when missing.
QString ProtocolValue(consignment::TdmNL& dmNL, int id, const QString& key);

}  // namespace checks
