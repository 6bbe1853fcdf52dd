/*
 * Reads the [Update] section of the program's settings into a TUpdateSettings. Each text is
 * trimmed, and the built-in public key and a 30-second timeout stand in when their entries are
 * missing.
 */
#include "core/update/updatesettings.h"

#include "core/xorscramble.h"
#include "platform/inifile.h"

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {
// The project's signing key; its private half never leaves the signing service.
const QString DefaultPublicKey = u"MZcweWR9OfVj4fVh6sPy2YC8I8m8VeWzgkUHcfAG2nM="_s;
}  // namespace

TUpdateSettings ReadUpdateServiceSettings(const platform::TIniFile& programIni)
{
    TUpdateSettings s;
    s.url = programIni.ReadString(u"Update"_s, u"URL"_s, QString()).trimmed();
    s.caFile = programIni.ReadString(u"Update"_s, u"CAFile"_s, QString()).trimmed();
    // A key that is not 32 bytes after Base64 decoding is kept as read; ReadUpdateList refuses any
    // key of another size.
    s.publicKey = QByteArray::fromBase64(programIni.ReadString(u"Update"_s, u"PublicKey"_s, DefaultPublicKey).trimmed().toLatin1());
    s.scrambleKey = UpdateScrambleKey(programIni);
    // A zero or negative timeout becomes 1 second.
    s.timeoutSeconds = std::max(1, programIni.ReadInteger(u"Update"_s, u"TimeoutSeconds"_s, 30));
    return s;
}

}  // namespace core
