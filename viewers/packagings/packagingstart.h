// What Pakveil starts with: its folders and settings from both ADR.ini files, and its command line
// (language code, packaging code shown first).
#pragma once

#include <QString>
#include <QStringList>

namespace packagings {

// The code shown when the command line names none.
inline const QString StartCode = QStringLiteral("1A1");

struct TPackagingStart {
    QString language;
    QString code;
    bool operator==(const TPackagingStart&) const = default;
};

// parameters: the command line without the program name. A first parameter that is no language of
// the texts keeps the settings' language; the code is read as a message carries it (0A1 → OA1,
// 31HA1 → 31HZ1).
TPackagingStart ParsePackagingCommandLine(const QStringList& parameters, const QString& settingsLanguage);

// A language code of the texts (any letter case) in upper case; empty for anything else.
QString TextLanguage(const QString& code);

// Fills DataDir, DatabaseDir and NetDir of core/runsettings.h from the program ADR.ini, creating the
// data folder when missing, then HtmlFromFile from the user ADR.ini; returns the user's language
// ([Lang] Language, else the system's), English when that is no language of the texts.
QString ReadPackagingSettings();

}  // namespace packagings
