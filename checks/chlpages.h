// The information pages of the check-list item menus: substances whose carriage is prohibited,
// the ways of carriage a substance allows, the risk categories and the training certificate.
#pragma once

#include "checks/chltables.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class TTable;
}

namespace checks {

// What the pages read of a substance row of the regulation year in use.
struct TChlSubstance {
    bool found = false;
    QString p3a, p5, p8, p10, p12, p17, p20;
};
// The row of the year with the check-list row's UN number and suffix, on tag CISLO of adr.
TChlSubstance LookUpSubstance(platform::TTable& adr, const QString& year, const TChlItem& row);

// Battery vehicles: a tank code with "(M)", except refrigerated flammable gases (R tanks, class
// 3, hazard number 22...).
bool BatteryVehicle(const QString& p12, const QString& p3a, const QString& p20);

// LANG text of the key in the section, in the check list's language.
using TChlText = std::function<QString(const QString& key, const QString& section)>;

// The UN numbers of the prohibited-substance page, in its order.
extern const QStringList ForbiddenSubstanceNumbers;
struct TForbiddenRow {
    QString un, name, p3a, p3b;
};
QString ForbiddenSubstancesPage(const std::vector<TForbiddenRow>& rows, const std::function<bool(const QString&)>& inCheckList,
                                const TChlText& text);
QString WayOfCarriagePage(const TChlSubstance& substance, const TChlText& text);
QString RiskCategoryPage(int category, const TChlText& text);
// The picture of the training certificate of the year's regulations, from the program's images.
QString TrainingPicturePage(const QString& programDir, int regVersionIndex);

}  // namespace checks
