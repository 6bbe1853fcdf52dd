/*
 * Turns a substance entry's provision codes, and rows of the P15, ZkusTlak and zu tables, into
 * plain values for the carriage buttons: which carriage forms apply, caption and hint keys,
 * glyphs, and enabled or visible states. No function touches a widget. The table readers first set
 * the key fields between SetKey and GotoKey or GotoNearest, then read rows only while VERSION and
 * ID still match. Texts are returned either as LANG keys or already resolved through the TMainText
 * callback. Where a function takes prohibited, a true value empties or disables what it returns.
 */
#include "mainwindow/carriagebuttons.h"

#include "core/regulationlookup.h"
#include "platform/db/ttable.h"

#include <algorithm>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// An index at or past the end gives an empty string, so callers may ask for any slot that a short
// list lacks.
QString slot(const QStringList& list, int index)
{
    return index < list.size() ? list[index] : QString();
}

bool hasFirst(const QStringList& list)
{
    return !slot(list, 0).isEmpty();
}

QString column(platform::TTable& table, const QString& name)
{
    // Some tables carry only part of the interface languages; the others have no text.
    const platform::TField* field = table.FindField(name);
    // The value is trimmed so that the VERSION and ID comparisons in the reading loops match keys
    // given without surrounding spaces.
    return field ? field->AsString().trimmed() : QString();
}

}  // namespace

// A prohibited entry gets all forms false. Otherwise each form follows its own codes. Example: the
// first tank code begins with R and contains "(M)", the class begins with 3 and the hazard number
// begins with 22. Then tanks is true but battery is false.
TCarriageForms CarriageForms(const TProvisionCodes& codes, bool prohibited)
{
    if (prohibited)
        return {};
    TCarriageForms forms;
    // Packing slots may hold empty placeholders, so packages needs at least one non-empty code
    // rather than a non-empty list.
    forms.packages = std::any_of(codes.packingInstructions.begin(), codes.packingInstructions.end(),
                                 [](const QString& code) { return !code.isEmpty(); });
    // Either BK flag sets bulk even when the bulk-carriage code is empty.
    forms.bulk = !codes.bulkCarriage.isEmpty() || codes.bk1 || codes.bk2;
    forms.tanks = !codes.tanks.isEmpty();
    forms.portableTanks = !codes.portableTanks.isEmpty();
    // Only the first tank code is tested for the R prefix and the "(M)" mark; a second tank code
    // never affects battery.
    const QString tank = slot(codes.tanks, 0);
    // Refrigerated flammable gases in R tanks are no battery-vehicle load, whatever the (M).
    const bool refrigeratedFlammable = tank.startsWith(u'R') && codes.substanceClass.startsWith(u'3') &&
                                       codes.hazardNumber.startsWith(u"22"_s);
    forms.battery = forms.tanks && tank.contains(u"(M)"_s) && !refrigeratedFlammable;
    return forms;
}

QString VehicleTypeCode(const QString& tankVehicleCode)
{
    return tankVehicleCode == u"EX"_s ? QString() : tankVehicleCode;
}

// Matches are exact. The empty code that VehicleTypeCode gives for a bare "EX" falls through to
// the empty list.
QStringList VehicleTypeHintKeys(const QString& vehicleTypeCode)
{
    if (vehicleTypeCode == u"EX/II"_s || vehicleTypeCode == u"EX/III"_s)
        return {u"SEXII"_s};
    if (vehicleTypeCode == u"FL"_s)
        return {u"SFL1"_s, u"SFL2"_s};
    if (vehicleTypeCode == u"OX"_s)
        return {u"SOX"_s};
    if (vehicleTypeCode == u"AT"_s)
        return {u"SAT1"_s, u"SAT2"_s};
    return {};
}

// Prefixes are tried from top to bottom, so their order matters. Example: "PR1" also starts with
// "P", but PR is checked first, so it gets SPressCases rather than SCasesAndContainers.
QString PackingInstructionCaptionKey(const QString& code)
{
    static const std::pair<QString, QString> kinds[] = {
        {u"IBC"_s, u"SBigCasesForFreeMatter"_s}, {u"PR"_s, u"SPressCases"_s}, {u"LP"_s, u"SBigCases"_s},
        {u"R"_s, u"STinCases"_s},                {u"P"_s, u"SCasesAndContainers"_s},
    };
    for (const auto& [prefix, key] : kinds)
        if (code.startsWith(prefix))
            return key;
    return {};
}

TPackingButton PackingInstructionButton(const TProvisionCodes& codes, int slotIndex, bool prohibited)
{
    TPackingButton button;
    // For class 7, slots 0 and 1 show paragraph numbers in place of instruction codes, and the
    // help keyword is the same text. Slots 2 and 3 return the default button: no caption and
    // disabled.
    if (codes.substanceClass == u"7"_s) {
        if (slotIndex < 2) {
            button.captionKey = u"SViz"_s;
            button.glyph = slotIndex == 0 ? u"2.2.7"_s : u"4.1.9"_s;
            button.helpKeyword = button.glyph;
            button.enabled = !prohibited;
        }
        return button;
    }
    const QString code = slot(codes.packingInstructions, slotIndex);
    button.captionKey = PackingInstructionCaptionKey(code);
    button.glyph = code;
    // A slot without a code stays disabled even when carriage is allowed.
    button.enabled = !prohibited && !code.isEmpty();
    return button;
}

// An empty category, or a failed GotoKey, returns both fields empty. The caller can therefore test
// the hint to learn whether an exemption exists.
TUnderLimit ReadUnderLimit(platform::TTable& p15, const QString& version, const QString& category,
                           const QString& languageColumn, const QString& regimePrefix, const TMainText& text)
{
    TUnderLimit result;
    if (category.isEmpty())
        return result;
    p15.SetKey();
    p15.FieldByName(u"VERSION"_s)->SetAsString(version);
    p15.FieldByName(u"ID"_s)->SetAsString(category);
    if (!p15.GotoKey())
        return result;
    // The hint now starts with the bold title, so the isEmpty test below adds a break before every
    // row. The limit is overwritten on each pass, so the last row's limit is the one returned.
    result.hint = u"<b>"_s + text(u"SStintHint"_s + regimePrefix) + u"</b>"_s;
    for (; !p15.Eof() && column(p15, u"VERSION"_s) == version && column(p15, u"ID"_s) == category; p15.Next()) {
        if (!result.hint.isEmpty())
            result.hint += u"<br>"_s;
        result.hint += column(p15, u"TRIDA"_s) + u" - "_s + column(p15, languageColumn);
        result.limit = column(p15, u"LIMIT"_s);
        // The table's literal no-limit marker is shown as the interface-language text of
        // SWithoutLimit.
        if (result.limit == u"bez omez."_s)
            result.limit = text(u"SWithoutLimit"_s);
    }
    return result;
}

QString UnderLimitGlyph(const QString& un, const QString& limit)
{
    static const QStringList counted{u"0081"_s, u"0082"_s, u"0084"_s, u"0241"_s, u"0331"_s,
                                     u"0332"_s, u"0482"_s, u"1005"_s, u"1017"_s};
    return counted.contains(un) ? u"50"_s : limit;
}

QString ExceptedQuantityHint(const QString& code, const TMainText& text)
{
    const core::TExceptedLimits limits = core::ExceptedQuantityLimits(code);
    // A negative limit stands for "not applicable" and shows the SVynMnoNA text. Example: inner 30
    // and outer -1 give "<b>30</b>" on the first line and the NA text on the second.
    const auto amount = [&](int value) { return value < 0 ? text(u"SVynMnoNA"_s) : QString::number(value); };
    return text(u"SVynMnoVnitrni"_s) + u": <b>"_s + amount(limits.inner) + u"</b> "_s + text(u"SVynMnoVnitrniPozn"_s) +
           u"<br>"_s + text(u"SVynMnoVnejsi"_s) + u": <b>"_s + amount(limits.outer) + u"</b> "_s +
           text(u"SVynMnoVnejsiPozn"_s) + u"<br>"_s;
}

std::array<TVehicleTypeButton, 2> VehicleTypeButtons(const TProvisionCodes& codes, bool prohibited, int regime)
{
    std::array<TVehicleTypeButton, 2> buttons;
    // Vehicle types and bulk containers of the road regulations only.
    const bool shown = !prohibited && regime == 0;
    // Either BK flag turns both buttons into bulk-container buttons, each visible only for its own
    // flag. Otherwise both explosives buttons share one visibility.
    if (codes.bk1 || codes.bk2) {
        buttons[0] = {u"SCarBK1"_s, u"BK1"_s, u"SBK1"_s, shown && codes.bk1};
        buttons[1] = {u"SCarBK1"_s, u"BK2"_s, u"SBK2"_s, shown && codes.bk2};
    } else {
        const bool explosives = shown && (codes.tankVehicleCode == u"EX"_s || codes.v2);
        buttons[0] = {u"SCarEXII"_s, u"EX/II"_s, u"SEXII"_s, explosives};
        buttons[1] = {u"SCarEXIII"_s, u"EX/III"_s, u"SEXIII"_s, explosives};
    }
    return buttons;
}

bool CarriageButtonEnabled(TCarriageButton button, const TProvisionCodes& codes, bool prohibited, int labelCount)
{
    if (prohibited)
        return false;
    // The switch names every enumerator. The final false is reached only by a value outside the
    // enumeration.
    switch (button) {
    case TCarriageButton::OmezMnoz: return hasFirst(codes.lqCodes);
    case TCarriageButton::PodMno: return !codes.transportCategory.isEmpty();
    // Only the first portable-tank code is consulted.
    case TCarriageButton::PPPC: return hasFirst(codes.portableTanks);
    case TCarriageButton::KC1: return !slot(codes.tanks, 0).isEmpty();
    case TCarriageButton::KC2: return !slot(codes.tanks, 1).isEmpty();
    case TCarriageButton::Tunnel: return !codes.tunnelCode.isEmpty();
    case TCarriageButton::Vybava:
    case TCarriageButton::NVMVU: return true;
    case TCarriageButton::NVMZSN: return labelCount > 0;
    }
    return false;
}

bool HasTestPressures(platform::TTable& zkusTlak, const QString& version, const QString& un,
                      const QString& languageColumn)
{
    zkusTlak.SetKey();
    zkusTlak.FieldByName(u"VERSION"_s)->SetAsString(version);
    zkusTlak.FieldByName(u"ID"_s)->SetAsString(un);
    // GotoNearest can stop on a later key, so the VERSION and ID comparisons confirm the row
    // before its language text is tested.
    zkusTlak.GotoNearest();
    return !zkusTlak.Eof() && column(zkusTlak, u"VERSION"_s) == version && column(zkusTlak, u"ID"_s) == un &&
           !column(zkusTlak, languageColumn).isEmpty();
}

// An empty code, or a code with no description in the language, gives an empty hint, so no click
// invitation is shown without a text.
QString TunnelHint(platform::TTable& zu, const QString& version, const QString& tunnelCode,
                   const QString& languageColumn, const TMainText& text)
{
    if (tunnelCode.isEmpty())
        return {};
    const QString description = core::FieldByVersionId(zu, tunnelCode, languageColumn, version);
    if (description.isEmpty())
        return {};
    return description + u"<br><center><i>"_s + text(u"SClickForMoreInfo"_s) + u"</i></center>"_s;
}

}  // namespace mainwindow
