// What the programs ask about themselves and the system they run on.
#pragma once

#include <QLocale>
#include <QString>

namespace core {

// A part of the program's version from the build: 0 the whole, 1 the text after the last ".",
// 2 the text before the first ".", 3 the text before the last ".".
QString GetFileVersionPart(int part);
QString VersionPart(const QString& version, int part);

// The name and version of the operating system, for the about box.
QString WindowsVersionName();

// The system's language as one of the codes of the interface ("CZ", "EN", ...); empty for others.
QString SystemLanguageCode();
QString LanguageCodeOf(QLocale::Language language);

// Whether the user may change what all users share: root, or a member of the administrators' group.
bool IsAdministrator();

// The development environment is never running on a user's machine; the developer commands are a
// build option instead.
constexpr bool IsIDERunning()
{
    return false;
}

}  // namespace core
