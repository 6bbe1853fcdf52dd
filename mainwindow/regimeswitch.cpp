/*
 * Maps regimes, regulation years and interface languages onto the main window's menus, captions,
 * filters and help files. A regime is 0 for ADR, 1 for RID and 2 for ADNR. Year-menu tags pack
 * regime × 10000 plus the year, and ChooseVersion unpacks them. Several functions index core
 * arrays with the regime or version index without checking, so callers must keep the regime within
 * 0 to 2 and the version index within RegVersions.
 */
#include "mainwindow/regimeswitch.h"

#include "core/config.h"
#include "core/regulationselect.h"
#include "core/runstate.h"
#include "core/specialfolders.h"

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Linear search; returns −1 for a year missing from RegVersions.
int versionIndexOfYear(int year)
{
    for (size_t i = 0; i < core::RegVersions.size(); ++i)
        if (core::RegVersions[i] == year)
            return int(i);
    return -1;
}

const std::array<QString, 3> RegimeProductNames{u"Velmar"_s, u"Tarnel"_s, u"Nautrel"_s};

}  // namespace

// Tag 0 keeps the current regime and takes the product's own year. Any other tag is split, so
// 12011 gives year 2011 and regime 1. A year not in RegVersions keeps the current version index,
// and a non-empty caption overrides the tag's regime.
TVersionChoice ChooseVersion(int tag, const QString& buttonCaption, TVersionChoice current)
{
    TVersionChoice choice = current;
    int year = core::ProductYears[core::ProductYearIndex].toInt();
    if (tag != 0) {
        year = tag % 10000;
        choice.regime = tag / 10000;
    }
    if (year == 2003)
        year = 2004;
    if (const int index = versionIndexOfYear(year); index >= 0)
        choice.versionIndex = index;
    if (!buttonCaption.isEmpty())
        choice.regime = RegimeOfCaption(buttonCaption);
    return choice;
}

int RegimeOfCaption(const QString& caption)
{
    if (caption == u"ADNR"_s)
        return 2;
    return caption == u"RID"_s ? 1 : 0;
}

QStringList MarkingItems(int regime)
{
    // ADR gives items "0" to "9", RID gives "0" to "7", and ADNR gives none.
    const int count = regime == 0 ? 10 : regime == 1 ? 8 : 0;
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(i);
    return items;
}

QString AdrFilter(int versionIndex, const QString& classFilter)
{
    // For example, year 2011 and class "3" give "VERSION=2011 and P3A='3'".
    QString filter = u"VERSION="_s + QString::number(core::RegVersions[size_t(versionIndex)]);
    if (!classFilter.isEmpty())
        filter += u" and P3A='"_s + classFilter + u"'"_s;
    return filter;
}

QList<TYearMenuItem> YearMenuItems(int regime, int languageIndex)
{
    QList<TYearMenuItem> items;
    // Only available versions get an item; for example RID 2011 gets tag 12011.
    for (int year = 0; year < int(core::RegVersions.size()); ++year)
        if (core::IsAvailable(year, regime, languageIndex))
            items.append({core::ProductYears[size_t(year)], core::RegVersions[size_t(year)] + regime * 10000});
    return items;
}

QStringList VersionListLabels(int languageIndex)
{
    QStringList labels;
    for (int regime = 0; regime < 3; ++regime)
        for (int year = 0; year < int(core::RegVersions.size()); ++year)
            if (core::IsAvailable(year, regime, languageIndex))
                labels << core::RegVersionLabels[size_t(year * 3 + regime)];
    return labels;
}

std::array<QString, 2> RegimeButtonYears(int regime, int versionIndex)
{
    const QString product = core::ProductYears[core::ProductYearIndex];
    const QString shown = core::ProductYears[size_t(versionIndex)];
    // ADR shows the chosen year on the first button and the product year on the second, RID the
    // other way round, and ADNR the product year on both.
    if (regime == 0)
        return {shown, product};
    if (regime == 1)
        return {product, shown};
    return {product, product};
}

QString ControlText(const TControlText& text, const TLangLookup& lang)
{
    // An empty key skips the lookup, leaving only the fixed before and after texts.
    return text.before + (text.key.isEmpty() ? QString() : lang(text.key)) + text.after;
}

QList<TControlText> RegimeCaptions(int regime)
{
    const QString name = core::RegulationSetNames[size_t(regime)];
    const QString letter = core::RegulationSetLetters[size_t(regime)];
    const QString prefix = core::RegulationSetPrefixes[size_t(regime)];
    // Keys are built by appending the regime's name, letter or prefix, so LANG needs one key per
    // regime for each of these controls.
    return {
        {u"TabSheet4"_s, false, u"SMatter"_s, name + u" - "_s, {}},
        {u"btnPredpisy"_s, false, {}, name, {}},
        {u"btnPredpisy"_s, true, u"SADRHint"_s, {}, u" - "_s + name},
        {u"TabSheet1"_s, false, u"SCar"_s + name, {}, {}},
        {u"btnZUPP"_s, false, u"SCarZUPP"_s + name, {}, {}},
        {u"Label2"_s, false, u"SCarMarking"_s + name, {}, {}},
        {u"lblNoADR"_s, false, u"SNo"_s + name, {}, {}},
        {u"lblPrepZak"_s, false, u"STransportDeny"_s + letter, {}, {}},
        {u"btnPodMno"_s, false, u"SStint"_s + prefix, {}, {}},
        {u"btnPodlimit"_s, false, u"SBtnPodlimit"_s + name, {}, {}},
        {u"btnPodlimit"_s, true, u"SBtnPodlimitHint"_s + name, {}, {}},
        {u"btnVynMno"_s, false, u"SVynMno"_s, {}, {}},
        {u"btnObaly"_s, true, u"SCaseHint"_s + prefix, {}, {}},
        {u"btnNVMVU"_s, false, u"SCarNVMVU"_s + letter, {}, {}},
    };
}

bool LaysOutDangerLabels(int regime)
{
    return regime != 2;
}

QString WaterMarkTitle(const QString& uiLanguage)
{
    // CZ and PL share B19, SK takes B22, and every other language gets an empty title.
    if (uiLanguage == u"CZ"_s || uiLanguage == u"PL"_s)
        return u"B19"_s;
    return uiLanguage == u"SK"_s ? u"B22"_s : QString();
}

bool HidesRidFlag(const QString& uiLanguage)
{
    return uiLanguage == u"DE"_s || uiLanguage == u"SK"_s || uiLanguage == u"PL"_s;
}

QString NameLanguageOfFlag(int tag)
{
    static const std::array<QString, 7> codes{u"CZ"_s, u"EN"_s, u"FR"_s, u"DE"_s, u"SK"_s, u"RID"_s, u"PL"_s};
    // A tag outside 0 to 6 falls back to CZ.
    return tag >= 0 && tag < int(codes.size()) ? codes[size_t(tag)] : codes[0];
}

int LanguageMenuImage(const QString& code)
{
    if (code == u"CZ"_s)
        return 0;
    if (code == u"EN"_s)
        return 1;
    if (code == u"DE"_s)
        return 2;
    // Any code other than CZ, EN, DE or PL gets image 3.
    return code == u"PL"_s ? 5 : 3;
}

QString HelpFileName(int regime, const QString& language)
{
    // ProgramDir is joined with no separator, so it has to end with one; regime 1 in "EN" gives
    // ProgramDir + RegimeProductNames[1] + "EN.chm".
    return core::Run().ProgramDir + RegimeProductNames[size_t(regime)] + language + u".chm"_s;
}

QString HelpTopic(int regime, const QString& language)
{
    // For example, regime 0 in "CZ" gives the regime's letter followed by "PopisCZ.htm".
    return core::RegulationSetLetters[size_t(regime)] + u"Popis"_s + language + u".htm"_s;
}

}  // namespace mainwindow
