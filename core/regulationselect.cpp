/*
 * Maps language codes and year texts to table indexes and reads AvailabilityTable for each regime,
 * year and language combination.
 */
#include "core/regulationselect.h"

#include "core/config.h"
#include "core/runstate.h"
#include "core/strutil.h"

namespace core {

int IndexOfLanguage(const QString& code)
{
    for (size_t i = 0; i < LanguageCodes.size(); ++i)
        if (LanguageCodes[i] == code)
            return int(i);
    return 0;
}

int IndexOfYear(const QString& year)
{
    int value = 0;
    try {
        // ParseInt gives 0 for text without leading digits and throws only when the digits
        // overflow int; either way a value absent from RegVersions falls to the last index.
        value = ParseInt(year);
    } catch (const EConvertError&) {
        // Digits beyond any year: no version.
    }
    for (size_t i = 0; i < RegVersions.size(); ++i)
        if (RegVersions[i] == value)
            return int(i);
    return int(RegVersions.size()) - 1;
}

bool IsAvailable(int versionIndex, int regime, int languageIndex)
{
    if (versionIndex < 0 || versionIndex >= int(RegVersions.size()) || regime < 0 || regime >= 3 || languageIndex < 0
        || languageIndex >= int(LanguageCodes.size()))
        return false;
    // The table is flat, with 18 entries per version, 6 per regime and one per language: version
    // 2, regime 1, language 3 reads entry 2*18+1*6+3 = 45.
    return AvailabilityTable[size_t(versionIndex * 18 + regime * 6 + languageIndex)];
}

void UpdateModeAvailability()
{
    for (int regime = 0; regime < 3; ++regime) {
        bool offered = false;
        for (int year = 0; year < int(RegVersions.size()); ++year)
            offered = offered || IsAvailable(year, regime, Run().LanguageIndex);
        Run().ModeAvailable[size_t(regime)] = offered;
    }
}

}  // namespace core
