// Choosing among the regulation years, regimes and languages that the configuration tables offer.
#pragma once

#include <QString>

namespace core {

// 0-5 in LanguageCodes; 0 when the code is not there.
int IndexOfLanguage(const QString& code);
// 0-4 in RegVersions, the text read with ParseInt; 4 (the newest) when no version matches.
int IndexOfYear(const QString& year);
// Whether the combination is offered (AvailabilityTable); indexes out of range are not.
bool IsAvailable(int versionIndex, int regime, int languageIndex);
// ModeAvailable := per regime, whether some year is offered in the current language (LanguageIndex).
void UpdateModeAvailability();

}  // namespace core
