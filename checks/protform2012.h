// The entries of the 2012 protocol in the order the editor and the report show them. The form is
// the Czech authority's own: its captions are its Czech legal wording in every language, LANG keys
// "p12_" + key of section "protocol".
#pragma once

#include <QString>
#include <vector>

namespace checks {

struct TProt2012Entry {
    // 'H' heading, 'R' a new row without caption, 'E' edit, 'L' look-up edit, 'D' date, 'T' time,
    // 'M' memo, 'C' check box.
    char kind;
    const char* key;  // the storage key; of a heading only its caption's
};

const std::vector<TProt2012Entry>& Prot2012Entries();

inline QString Prot2012CaptionKey(const QString& key)
{
    return QStringLiteral("p12_") + key;
}

}  // namespace checks
