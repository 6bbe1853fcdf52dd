/*
 * Takes the DataPassPhrase entry of section Setting from the program ini, or the default phrase
 * when that entry is empty or missing.
 */
#include "core/datapassphrase.h"

#include "platform/inifile.h"

namespace core {

QString DefaultDataPassPhrase()
{
    return QStringLiteral("K74M81ZLAH");
}

QString DataPassPhrase(const platform::TIniFile& programIni)
{
    const QString phrase = programIni.ReadString(QStringLiteral("Setting"), QStringLiteral("DataPassPhrase"), {});
    return phrase.isEmpty() ? DefaultDataPassPhrase() : phrase;
}

}  // namespace core
