/*
 * Decides whether a dangerous-goods entry counts as water-hazardous, and separately whether it is
 * environmentally hazardous. It first finds the entry's row in the substance table for the
 * regulation year picked by Run().RegVersionIndex. It then reads, in this order, that row's
 * chemistry symbols, the entry's R-phrases from vety, the UN lists from config and the row's WGK
 * column. Only when none of these marks the entry does it fall back to the marine-pollutant column
 * of the entry's imdg row. Each table's current index must take the key fields in the order they
 * are set.
 */
#include "core/environmenthazard.h"

#include "core/config.h"
#include "core/runstate.h"
#include "platform/db/tfield.h"
#include "platform/db/ttable.h"

#include <algorithm>

namespace core {

namespace {

QString yearInUse()
{
    // The year is the RegVersions entry at the run's current index, turned into text for the
    // VERSION key field.
    return QString::number(RegVersions[Run().RegVersionIndex]);
}

bool findByYear(platform::TTable& table, const QString& keyField, const QString& key)
{
    // SetKey starts a key search, the two fields set after it form the key, and GotoKey moves to
    // the matching row and reports whether there is one.
    table.SetKey();
    table.FieldByName(QStringLiteral("VERSION"))->SetAsString(yearInUse());
    table.FieldByName(keyField)->SetAsString(key);
    return table.GotoKey();
}

bool contains(const auto& list, const QString& un)
{
    return std::find(list.begin(), list.end(), un) != list.end();
}

}  // namespace

bool CheckEnvironmentHazard(platform::TTable& substances, platform::TTable& vety, platform::TTable& imdg,
                            bool& environment, const QString& keyField, const QString& nr, const QString& un)
{
    substances.SetKey();
    // VERSION joins the key only when the substance table has that column.
    if (substances.FindField(QStringLiteral("VERSION")))
        substances.FieldByName(QStringLiteral("VERSION"))->SetAsString(yearInUse());
    substances.FieldByName(keyField)->SetAsString(un);
    substances.FieldByName(QStringLiteral("NR"))->SetAsString(nr);
    if (!substances.GotoKey())
        return false;

    const QStringList symbols = substances.FieldByName(QStringLiteral("CHEM"))->AsString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only the first four symbols count: "Xn N" gives true, while an "N" in fifth place is
    // ignored.
    environment = symbols.mid(0, 4).contains(QStringLiteral("N"));
    // The phrases are stored joined by "+" or, as the regulations print them, by "-".
    QString phrases = findByYear(vety, QStringLiteral("CISLO"), un) ? vety.FieldByName(QStringLiteral("RVETY"))->AsString() : QString();
    // Wrapping the text in "+" and turning "-" into "+" makes whole phrases comparable. For
    // example, "50-53" becomes "+50+53+", which holds "+50+", while "150" becomes "+150+", which
    // does not.
    phrases = QLatin1Char('+') + phrases.replace(QLatin1Char('-'), QLatin1Char('+')) + QLatin1Char('+');
    environment = environment || phrases.contains(QStringLiteral("+50+")) || phrases.contains(QStringLiteral("+50/53+")) ||
                  phrases.contains(QStringLiteral("+51/53+")) || contains(EnvironmentHazardUN, un);

    const QString wgk = substances.FieldByName(QStringLiteral("WGK"))->AsString().trimmed();
    // Any WGK value other than empty or "0" makes the result true at once; by then `environment`
    // has already been set.
    if (!wgk.isEmpty() && wgk != QLatin1String("0"))
        return true;
    const bool result = contains(WaterHazardUN, un) || environment;
    // The imdg row is looked up only when nothing above has set the result. Its key is the
    // keyField value read back from the found substance row.
    if (result || !findByYear(imdg, QStringLiteral("CISLO"), substances.FieldByName(keyField)->AsString()))
        return result;
    const QString marine = imdg.FieldByName(QStringLiteral("P4"))->AsString();
    // The column must hold a "P" and must not hold "SP": "P" gives true, "SP" gives false.
    return marine.contains(QLatin1Char('P')) && !marine.contains(QStringLiteral("SP"));
}

}  // namespace core
