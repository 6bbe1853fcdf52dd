/*
 * Defines the main program's folder and setting variables with their defaults; the folders stay
 * empty until the start-up reads both ADR.ini files.
 */
#include "core/runsettings.h"

#include "core/config.h"

namespace core {

QString DataDir;
QString DatabaseDir;
QString PrivateDir;
QString NetDir;
QString BackupDir;
QString FloppyDir;
QString HtmlDir;
QString DocDir;

bool MaxWindow = true;
int ScaleFactor = 100;
QString LastMatter = QStringLiteral("0004");
QString InspectionAuthority;
QString UILanguage = LanguageCodes[HomeLanguageIndex];
QString NameLanguage = LanguageCodes[HomeLanguageIndex];
bool HtmlFromFile = true;
bool CheckUpdates = true;

}  // namespace core
