// The entries of the older protocol form in the order the editor and its report show them. Every
// caption is a LANG text of section "protocol"; a check box's caption is the text of its caption key.
#pragma once

#include <vector>

namespace checks {

struct TProtOldEntry {
    // 'H' heading, 'S' sub-heading, 'E' edit, 'M' memo, 'C' check box.
    char kind;
    const char* key;      // the storage key; empty for headings
    const char* caption;  // LANG key of the caption
    int tag;              // of a check box: its group (0: none); at most one box of a group is ticked
};

const std::vector<TProtOldEntry>& ProtOldEntries();

}  // namespace checks
