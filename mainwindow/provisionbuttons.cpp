/*
 * Decides the states of the provision buttons from a TProvisionCodes filled by ReadProvisionCodes.
 * Most buttons are enabled when the first item of their list is non-empty. The supervision button
 * asks SupervisionLimit instead, and the special-packing button also opens for class 7. A
 * prohibition found by IsCarriageProhibited disables all of them.
 */
#include "mainwindow/provisionbuttons.h"

#include "platform/db/ttable.h"

#include <algorithm>
#include <utility>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

TSupervisionLimit SupervisionLimit(const QStringList& operationCodes, const QString& substanceClass)
{
    // The class check comes before the codes, so a class-1 entry gets "50 kg" whatever its
    // operation codes are.
    if (substanceClass == u"1"_s)
        return {u"50 kg"_s, false};
    static const std::pair<QString, QString> limits[] = {
        {u"S8"_s, u"2000 kg"_s},  {u"S14"_s, u"100 kg"_s},  {u"S15"_s, u"100 kg"_s},  {u"S16"_s, u"500 kg"_s},
        {u"S17"_s, u"1000 kg"_s}, {u"S18"_s, u"2000 kg"_s}, {u"S19"_s, u"5000 kg"_s}, {u"S20"_s, u"10000 kg"_s},
    };
    // The first code in list order that is S21 or in the table wins: {"S2","S16","S21"} gives "500
    // kg", while {"S21","S8"} gives always.
    for (const QString& code : operationCodes) {
        if (code == u"S21"_s)
            return {{}, true};
        for (const auto& [id, limit] : limits)
            if (code == id)
                return {limit, false};
    }
    // No match leaves the limit empty, so empty() is true and the supervision button stays
    // disabled.
    return {};
}

bool IsCarriageProhibited(platform::TTable& adr, int regime)
{
    // Regime 0 reads ADRDENY and ADRNO, regime 1 reads RIDDENY and RIDNO; higher regimes never
    // prohibit.
    if (regime > 1)
        return false;
    const QString prefix = regime == 0 ? u"ADR"_s : u"RID"_s;
    const auto flag = [&](const QString& name) {
        const auto* field = adr.FindField(name);
        // A column the table lacks counts as false.
        return field && field->AsBoolean();
    };
    return flag(prefix + u"DENY"_s) || flag(prefix + u"NO"_s);
}

bool ProvisionButtonEnabled(TProvisionButton button, const TProvisionCodes& codes, bool prohibited)
{
    if (prohibited)
        return false;
    const auto first = [](const QStringList& list) { return !list.isEmpty() && !list.first().isEmpty(); };
    switch (button) {
    case TProvisionButton::ZvlUst: return first(codes.specialProvisions);
    case TProvisionButton::UOSB: return first(codes.mixedPacking);
    case TProvisionButton::ZUPPC: return first(codes.portableTankProvisions);
    case TProvisionButton::ZUPPK: return first(codes.packageCarriage);
    case TProvisionButton::ZUPLVL: return first(codes.bulkCarriage);
    case TProvisionButton::ZUPP: return first(codes.operation);
    case TProvisionButton::DNV: return !SupervisionLimit(codes.operation, codes.substanceClass).empty();
    case TProvisionButton::NVMZU: return first(codes.loading);
    case TProvisionButton::ZUPC: return first(codes.tankProvisions);
    case TProvisionButton::ZUPB:
        // Special packing looks at every item, not only the first one.
        return codes.substanceClass == u"7"_s || std::any_of(codes.specialPacking.begin(), codes.specialPacking.end(),
                                                             [](const QString& code) { return !code.isEmpty(); });
    }
    return false;
}

}  // namespace mainwindow
