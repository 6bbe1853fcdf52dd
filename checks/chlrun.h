// What the check-list windows take of the run: the interface language that chooses the form, the
// regulation year and regime in use and the program folder. The main window fills it when it
// opens a check-list window.
#pragma once

#include <QString>

namespace checks {

struct TChlRun {
    int languageIndex = 0;       // into core::LanguageCodes: 0 Czech, 2 German, 4 Slovak forms
    int regVersionIndex = 4;     // into core::RegVersions
    int regulationSetIndex = 0;  // 0 ADR, 1 RID, 2 ADN
    QString programDir;          // with its trailing slash

    int year() const;
    QString yearText() const { return QString::number(year()); }
    QString regimeLetter() const;
};

// The check-list layout of a language index: 2 German, 4 Slovak, anything else Czech.
enum class TChlLayout { Czech, German, Slovak };
TChlLayout LayoutOf(int languageIndex);
// Whether the Czech, German and Slovak editor serves the interface language (Polish has its own,
// English and French none).
bool HasCheckListForm(int languageIndex);

}  // namespace checks
