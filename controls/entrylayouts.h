// The text forms of the date and time edits: masks, part ranges and the keys with a meaning.
#pragma once

#include "controls/maskedentry.h"

namespace controls {

// "dd.mm.yyyy", or two of them joined by "-".
EntryLayout dateEntryLayout(bool range, QChar dateSeparator, QChar decimalSeparator);
// "hh:mm" or "hh:mm:ss", or two of them joined by "-".
EntryLayout timeEntryLayout(bool range, bool seconds, QChar timeSeparator, QChar dateSeparator,
                            QChar decimalSeparator);

}  // namespace controls
