// The system's fixed tables: regulation versions and regimes, languages, product identity, the files
// of backup and index rebuild, and regulation data the views use. They never change; the choice of
// regime, year and language they are indexed with is part of the run state (core/runstate.h).
// Colours are $00BBGGRR values (platform::colorFromBgr); indexes count from 0.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace core {

// ---- Regulation versions and regimes ----

// VERSION values of the reference tables.
inline constexpr std::array<int, 5> RegVersions{2004, 2005, 2007, 2009, 2011};
// The year shown for each version; the first version is shown as 2003.
extern const std::array<QString, 5> ProductYears;
inline constexpr std::uint8_t ProductYearIndex = 4;
// Entries of the year list: version * 3 + regime.
extern const std::array<QString, 15> RegVersionLabels;
// Older versions light red, the current one neutral.
extern const std::array<std::uint32_t, 5> RegVersionColors;
// Regimes: 0 road (ADR), 1 rail (RID), 2 inland waterways (ADN).
extern const std::array<QString, 3> RegulationSetNames;
// Appended to the year of VERSION keys, to regime-specific text keys and to the help topic file.
extern const std::array<QString, 3> RegulationSetLetters;
// Appended to a second group of regime-dependent text keys and column names.
extern const std::array<QString, 3> RegulationSetPrefixes;
extern const std::array<std::uint32_t, 3> RegimeColors;
// Danger-label places of the main window's label row per regime.
inline constexpr std::array<int, 3> LabelSlotCounts{4, 5, 0};
// Offered combinations: entry = year index * 18 + regime * 6 + language index.
extern const std::array<bool, 90> AvailabilityTable;

// ---- Languages (every per-language table follows the order of LanguageCodes) ----

extern const std::array<QString, 6> LanguageCodes;
extern const std::array<QString, 6> LanguageCaptionKeys;
// Flag images of the tool-bar image lists.
inline constexpr std::array<int, 6> LanguageFlagImages{21, 23, 22, 24, 20, 26};
// The installation's home language (German).
inline constexpr int HomeLanguageIndex = 2;
// "M": the interface language is a user setting.
extern const QString BuildLanguage;
// Per home language: the default second language of the CMR note.
inline constexpr std::array<std::uint8_t, 6> CmrSecondLangDefaults{2, 2, 1, 2, 2, 2};
// Per home language: left positions of the flag buttons CZ, EN, DE, FR, SK, PL; the home flag first.
inline constexpr std::array<std::array<int, 6>, 6> LanguageButtonLefts{{
    {3, 23, 43, 63, 83, 103},
    {3, 23, 43, 63, 83, 103},
    {23, 43, 3, 63, 83, 103},
    {3, 23, 43, 63, 83, 103},
    {23, 43, 63, 83, 3, 103},
    {23, 43, 63, 83, 103, 3},
}};
// Per home language: the search dialog's criterion that searches the substance name.
inline constexpr std::array<int, 6> SearchNameCriteria{0, 3, 2, 4, 1, 5};
// Per home language: the order of the substance's names in the chemical-law pane.
extern const std::array<std::array<QString, 6>, 6> LanguageOrders;

// ---- Product and program settings ----

// Only the entry at ProductIndex is used: the application title and the product folder name.
extern const std::array<QString, 4> ProductNames;
inline constexpr std::uint8_t ProductIndex = 0;
extern const std::array<QString, 2> NoteListTables;
extern const std::array<std::uint32_t, 2> NoteListColors;

// The browser control's print page setup; margins in the unit the browser stores.
struct TIEPrintSetup {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    QString footer;
    QString header;
    bool operator==(const TIEPrintSetup&) const = default;
};

// ---- Files ----

extern const std::array<QString, 8> BackupFilesNL;
extern const std::array<QString, 20> BackupFilesChecks;

// A tag of a user table that the index rebuild re-creates.
struct TIndex {
    QString table;
    QString tag;
    QString fields;
    QString expression;
    QString condition;
    std::uint8_t options = 8;
};
// The consignment-note tables (8 tags), then the check-list, protocol and report tables (12 tags).
extern const std::array<std::vector<TIndex>, 2> ReindexList;

// ---- Regulation data ----

extern const std::array<QString, 6> ExceptedQuantityCodes;
// Largest net quantity per inner and per outer packaging in grams or millilitres; -1 not permitted.
struct TExceptedQuantity {
    int inner;
    int outer;
};
inline constexpr std::array<TExceptedQuantity, 6> ExceptedQuantityAmounts{{
    {-1, -1}, {30, 1000}, {30, 500}, {30, 300}, {1, 500}, {1, 300}}};
// Tunnel restriction codes in display order.
extern const std::array<QString, 12> TunnelCodes;
extern const std::array<QString, 33> HazardNumberList;
extern const std::array<QString, 13> ClassLabels;
// UN numbers that count as water-hazardous.
extern const std::array<QString, 14> WaterHazardUN;
// UN numbers that count as hazardous to the environment.
extern const std::array<QString, 4> EnvironmentHazardUN;

// Mixed loading: danger label to row of CommonLoadMatrix, searched in this order.
struct TCommonLoadLabelRow {
    std::uint8_t row;
    QString label;
};
extern const std::array<TCommonLoadLabelRow, 24> CommonLoadLabelRows;
// Class-1 compatibility group letter to row of CommonLoadGroupMatrix.
struct TCommonLoadGroup {
    std::uint8_t index;
    QChar letter;
};
extern const std::array<TCommonLoadGroup, 12> CommonLoadGroups;
// Marks [row][column], symmetric: "x" allowed, blank prohibited, "." decided by the compatibility
// groups, any other character a case with a note.
extern const std::array<QString, 18> CommonLoadMatrix;
extern const std::array<QString, 12> CommonLoadGroupMatrix;

// Per version index, UN numbers whose vehicle gets no orange plates; empty entries unused.
extern const std::array<std::array<QString, 10>, 5> MarkingExemptUN;

}  // namespace core
