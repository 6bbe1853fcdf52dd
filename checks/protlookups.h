// The statements of the look-up edits of the 2012 protocol: earlier entries of check lists and
// protocols that begin with the typed text ("%s" stands for it; the edit binds it).
#pragma once

#include <QString>
#include <optional>

namespace checks {

struct TProtocolLookup {
    QString query;
    QString fieldName;        // the shown text
    QString fieldValue;       // the key handed to the select handler; empty: none
    QString fieldAdditional;  // the grey second line; empty: none
};

// The look-up of the storage key, when its entry has one.
std::optional<TProtocolLookup> ProtocolLookup(const QString& key);

// A look-up key: "P" and a protocol number, any other letter and a check-list number.
struct TLookupKey {
    bool protocol = false;
    int id = 0;
};
TLookupKey ParseLookupKey(const QString& value);

}  // namespace checks
