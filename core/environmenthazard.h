// Whether an entry of the list of dangerous goods counts as hazardous to water and to the
// environment: from its chemistry columns, its R-phrases and its sea-transport row.
#pragma once

#include <QString>

namespace platform {
class TTable;
}

namespace core {

// The tables are searched on their current index by the regulation year in use: the substance
// table by (VERSION,) keyField = un, NR = nr; vety and imdg by VERSION, CISLO. Returns whether the
// water-hazard mark applies and sets `environment` when the entry is hazardous to the environment;
// false, with `environment` as it was, when the substance table has no such row.
bool CheckEnvironmentHazard(platform::TTable& substances, platform::TTable& vety, platform::TTable& imdg,
                            bool& environment, const QString& keyField, const QString& nr, const QString& un);

}  // namespace core
