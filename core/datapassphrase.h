// The data pass phrase: the cipher key of the enciphered columns and the table password of the
// engine session. It is a setting of the program ADR.ini so that a data set made with another phrase
// can be read; the default is the phrase the shipped data was made with. Never log or show it.
#pragma once

#include <QString>

namespace platform {
class TIniFile;
}

namespace core {

QString DataPassPhrase(const platform::TIniFile& programIni);
// The phrase of the shipped data, for the generator of the sample database and for tests.
QString DefaultDataPassPhrase();

}  // namespace core
