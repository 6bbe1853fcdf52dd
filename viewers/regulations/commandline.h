// Lexmora's command line: paragraph, language, year with the regime letter, contents item, "auto".
// Every parameter is optional; what a parameter leaves out keeps the setting it had.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace regulations {

struct TViewerCommandLine {
    // Empty: the start page.
    QString paragraph;
    QString language;
    // Index into RegVersions; a year it does not hold selects the newest.
    std::optional<int> yearIndex;
    // Index into RegulationSetLetters; none when the letter is missing or unknown.
    std::optional<int> regimeIndex;
    std::optional<int> contentsItem;
    bool operator==(const TViewerCommandLine&) const = default;
};

// A contents item too long for a number is refused with EConvertError.
TViewerCommandLine ParseViewerCommandLine(const QStringList& arguments);

}  // namespace regulations
