// The rules of the regime, year and language switch of the main window as plain values, so that the
// window only applies them to its controls.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace mainwindow {

struct TVersionChoice {
    int regime = 0;
    int versionIndex = 0;
    bool operator==(const TVersionChoice&) const = default;
};

// What a year-menu item (tag = regime * 10000 + VERSION year), a regime button (tag 0, its caption
// names the regime) or the year list (tag 0, no caption) selects; a year that is no version keeps
// the current one.
TVersionChoice ChooseVersion(int tag, const QString& buttonCaption, TVersionChoice current);
// 0 road, 1 "RID", 2 "ADNR".
int RegimeOfCaption(const QString& caption);

// Items of the marking combo box: "0" to "9" road, "0" to "7" rail, none for inland waterways.
QStringList MarkingItems(int regime);
// The filter of the substance cursor: the version, and the class while the class filter is on.
QString AdrFilter(int versionIndex, const QString& classFilter);

struct TYearMenuItem {
    QString caption;
    int tag = 0;
};
// The years offered for a regime in a language, oldest first.
QList<TYearMenuItem> YearMenuItems(int regime, int languageIndex);
// Labels of the year list for the language: every offered (year, regime), regime by regime.
QStringList VersionListLabels(int languageIndex);

// The year each regime button shows: the shown year on the current regime's button, the product year
// on the other one and on both in the inland-waterway regime. Index 0 road, 1 rail.
std::array<QString, 2> RegimeButtonYears(int regime, int versionIndex);

// A caption or hint that the regime switch sets: the text of the key (none when empty) between two
// fixed parts.
struct TControlText {
    QString control;
    bool hint = false;
    QString key;
    QString before;
    QString after;
};
using TLangLookup = std::function<QString(const QString& key)>;
QString ControlText(const TControlText& text, const TLangLookup& lang);
// The regime-dependent captions and hints, keys of section "main".
QList<TControlText> RegimeCaptions(int regime);

// Whether the regime lays out the danger-label row; the inland-waterway regime keeps it as it is.
bool LaysOutDangerLabels(int regime);
// Title of the water-hazard group: "B19" in Czech and Polish, "B22" in Slovak, empty where the
// group keeps its title.
QString WaterMarkTitle(const QString& uiLanguage);
// The flag of the rail names is hidden for German, Slovak and Polish.
bool HidesRidFlag(const QString& uiLanguage);

// The name language of a flag button by its Tag: CZ, EN, FR, DE, SK, RID, PL.
QString NameLanguageOfFlag(int tag);
// Picture of the language menu.
int LanguageMenuImage(const QString& code);

// Help of the regime and language: its product's help and the topic of the main window.
QString HelpFileName(int regime, const QString& language);
QString HelpTopic(int regime, const QString& language);

}  // namespace mainwindow
