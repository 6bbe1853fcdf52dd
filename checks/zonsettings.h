// What the accident-report windows take of the run's settings; the main window fills it from the
// regulation and language chosen.
#pragma once

#include <QString>

namespace checks {

struct TZONSettings {
    QString year;          // regulation year shown, as VERSION holds it ("2011")
    QString regimePrefix;  // of UN numbers in the regime: empty for road, "RID" rail, "N" inland waterways
    QString nameLanguage;  // language of the substance names
};

}  // namespace checks
