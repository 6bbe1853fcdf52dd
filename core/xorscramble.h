// The symmetric scrambling of the update requests and answers, shared with the update service.
#pragma once

#include <QByteArray>

namespace platform {
class TIniFile;
}

namespace core {

// Each byte XOR the key byte at the running key position, the key starting again after its last
// byte; the same call unscrambles. An empty key leaves the bytes as they are.
QByteArray XorScramble(const QByteArray& text, const QByteArray& key);

// The key from [Update] ScrambleKey of the program's settings; its default is the key the update
// service uses. Never logged or shown.
QByteArray UpdateScrambleKey(const platform::TIniFile& programSettings);

}  // namespace core
