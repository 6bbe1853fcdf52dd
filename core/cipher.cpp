#include "core/cipher.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/misc.h>
#include <cryptopp/ripemd.h>

namespace core {

struct TCipherManager::Cipher {
    CryptoPP::Blowfish::Encryption blowfish;
};

TCipherManager::TCipherManager() = default;
TCipherManager::~TCipherManager() = default;

void TCipherManager::InitKey(const QString& passPhrase)
{
    // One byte per character, as Windows-1250. The refusal of a character outside it must not name
    // that character: the phrase is a secret.
    QByteArray phrase;
    try {
        phrase = platform::encode(platform::CodePage::Windows1250, passPhrase);
    } catch (const platform::CodePageError&) {
        throw CipherError("The data pass phrase holds a character that cannot be used.");
    }
    std::array<CryptoPP::byte, CryptoPP::RIPEMD256::DIGESTSIZE> digest{};
    CryptoPP::RIPEMD256().CalculateDigest(digest.data(), reinterpret_cast<const CryptoPP::byte*>(phrase.constData()),
                                          static_cast<size_t>(phrase.size()));

    auto cipher = std::make_unique<Cipher>();
    cipher->blowfish.SetKey(digest.data(), digest.size());
    CryptoPP::SecureWipeArray(digest.data(), digest.size());

    // The initial vector is eight 0xFF bytes enciphered once with the new key.
    std::array<CryptoPP::byte, 8> ones;
    ones.fill(0xFF);
    cipher->blowfish.ProcessBlock(ones.data(), m_initialVector.data());
    m_cipher = std::move(cipher);
}

QByteArray TCipherManager::CodeBytes(QByteArrayView bytes) const
{
    if (!m_cipher)
        throw CipherError(QStringLiteral("%1 is not initialized call Init() or InitKey() before.")
                              .arg(CipherName())
                              .toStdString());
    QByteArray out(bytes.size(), Qt::Uninitialized);
    std::array<CryptoPP::byte, 8> feedback = m_initialVector;
    std::array<CryptoPP::byte, 8> work{};
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        m_cipher->blowfish.ProcessBlock(feedback.data(), work.data());
        out[i] = static_cast<char>(static_cast<CryptoPP::byte>(bytes[i]) ^ work[0]);
        std::move(feedback.begin() + 1, feedback.end(), feedback.begin());
        feedback[7] = work[0];
    }
    return out;
}

QString TCipherManager::EncodeString(const QString& text, platform::CodePage page) const
{
    if (text.isEmpty())
        return {};
    return EncodeFormatted(CodeBytes(platform::encode(page, text)));
}

QString TCipherManager::DecodeString(const QString& text, platform::CodePage page) const
{
    if (text.isEmpty())
        return {};
    return platform::decode(page, CodeBytes(DecodeFormatted(text)));
}

namespace {

void checkFormat(int format)
{
    if (format != -1 && format != TCipherManager::FormatBase64)
        throw CipherError(QStringLiteral("String Format \"%1\" not exists.").arg(format).toStdString());
}

int base64Value(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

}  // namespace

QString EncodeFormatted(QByteArrayView bytes, int format)
{
    checkFormat(format);
    return QString::fromLatin1(bytes.toByteArray().toBase64());
}

QByteArray DecodeFormatted(const QString& text, int format)
{
    checkFormat(format);
    // Pad to whole groups; the byte count is three per group less one per "=" of the padded text.
    QString padded = text;
    while (padded.size() % 4 != 0)
        padded += u'=';
    const qsizetype expected = padded.size() / 4 * 3 - padded.count(u'=');

    QByteArray out;
    out.reserve(padded.size() / 4 * 3);
    quint32 bits = 0;
    int count = 0;
    for (QChar ch : padded) {
        const int v = base64Value(ch.unicode());
        if (v < 0)
            continue;
        bits = (bits << 6) | static_cast<quint32>(v);
        if (++count == 4) {
            out.append(static_cast<char>(bits >> 16));
            out.append(static_cast<char>(bits >> 8));
            out.append(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A last group cut short by skipped characters still yields what its sextets hold.
    if (count >= 2) {
        bits <<= 6 * (4 - count);
        out.append(static_cast<char>(bits >> 16));
        if (count >= 3)
            out.append(static_cast<char>(bits >> 8));
    }
    if (out.size() > expected)
        out.truncate(std::max<qsizetype>(expected, 0));
    return out;
}

}  // namespace core
