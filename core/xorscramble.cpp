/*
 * Holds the byte-wise XOR used on update requests and answers, and the lookup of its key in the
 * program settings.
 */
#include "core/xorscramble.h"

#include "platform/inifile.h"

namespace core {

namespace {
const QString DefaultScrambleKey = QStringLiteral("aen42ukn5zhh3a7xc46ieznu8stgpcbwcl2528gjam6oll0mrmkc69");
}

QByteArray XorScramble(const QByteArray& text, const QByteArray& key)
{
    if (key.isEmpty())
        return text;
    QByteArray out(text.size(), Qt::Uninitialized);
    // With key "ab", text byte 0 is XORed with 'a', byte 1 with 'b' and byte 2 with 'a' again;
    // applying the same key twice gives back the text.
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = char(text[i] ^ key[i % key.size()]);
    return out;
}

QByteArray UpdateScrambleKey(const platform::TIniFile& programSettings)
{
    // The key text becomes bytes through toLatin1, one byte per character.
    return programSettings.ReadString(QStringLiteral("Update"), QStringLiteral("ScrambleKey"), DefaultScrambleKey)
        .toLatin1();
}

}  // namespace core
