// User tables in the layout of an older release, for the upgrade and routine tests.
#pragma once

#include <QString>

namespace usertables {

// NL.dbf, NL_POL.dbf, NL_ADRESY.dbf, chl.dbf, chl_item.dbf and prot.dbf as an old release left them:
// without the columns added later, with narrow IDs, plates and ITEM columns, one deleted note.
void makeOldLayout(const QString& folder, int itemWidth = 4, int licplateWidth = 48);

}  // namespace usertables
