#include "core/cipher.h"

#include <cryptopp/blowfish.h>
#include <cryptopp/misc.h>
#include <cryptopp/ripemd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace core {

struct TCipherManager::Cipher {
    CryptoPP::Blowfish::Encryption blowfish;
    // The key stream computed so far and the feedback register after its last byte. The stream is
    // key material: wiped when the manager goes.
    std::mutex streamLock;
    QByteArray stream;
    std::array<CryptoPP::byte, 8> feedback{};

    ~Cipher()
    {
        if (!stream.isEmpty())
            CryptoPP::SecureWipeArray(reinterpret_cast<CryptoPP::byte*>(stream.data()), size_t(stream.size()));
    }

    // The next n bytes of the stream from the register, which moves on.
    void produce(std::array<CryptoPP::byte, 8>& reg, CryptoPP::byte* out, qsizetype n)
    {
        std::array<CryptoPP::byte, 8> work{};
        for (qsizetype i = 0; i < n; ++i) {
            blowfish.ProcessBlock(reg.data(), work.data());
            out[i] = work[0];
            std::move(reg.begin() + 1, reg.end(), reg.begin());
            reg[7] = work[0];
        }
    }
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
    cipher->feedback = m_initialVector;
    m_cipher = std::move(cipher);
}

namespace {

void xorInto(char* out, const char* in, const char* key, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        out[i] = static_cast<char>(in[i] ^ key[i]);
}

}  // namespace

void TCipherManager::extendStream(qsizetype n) const
{
    QByteArray& stream = m_cipher->stream;
    const qsizetype have = stream.size();
    if (n <= have)
        return;
    // Grow geometrically so a run of slightly longer texts does not regrow the stream each time.
    const qsizetype target = std::min(MaxCachedStream, std::max({n, have * 2, qsizetype(4096)}));
    QByteArray grown(target, Qt::Uninitialized);
    std::memcpy(grown.data(), stream.constData(), size_t(have));
    m_cipher->produce(m_cipher->feedback, reinterpret_cast<CryptoPP::byte*>(grown.data()) + have, target - have);
    if (have > 0)
        CryptoPP::SecureWipeArray(reinterpret_cast<CryptoPP::byte*>(stream.data()), size_t(have));
    stream = std::move(grown);
}

QByteArray TCipherManager::CodeBytes(QByteArrayView bytes) const
{
    if (!m_cipher)
        throw CipherError(QStringLiteral("%1 is not initialized call Init() or InitKey() before.")
                              .arg(CipherName())
                              .toStdString());
    const qsizetype n = bytes.size();
    QByteArray out(n, Qt::Uninitialized);
    const qsizetype cached = std::min(n, MaxCachedStream);
    std::array<CryptoPP::byte, 8> tailRegister{};
    {
        std::lock_guard lock(m_cipher->streamLock);
        extendStream(cached);
        xorInto(out.data(), bytes.data(), m_cipher->stream.constData(), cached);
        if (n > cached)
            tailRegister = m_cipher->feedback;  // the stream is whole up to the bound here
    }
    if (n > cached) {
        QByteArray tail(n - cached, Qt::Uninitialized);
        m_cipher->produce(tailRegister, reinterpret_cast<CryptoPP::byte*>(tail.data()), tail.size());
        xorInto(out.data() + cached, bytes.data() + cached, tail.constData(), tail.size());
        CryptoPP::SecureWipeArray(reinterpret_cast<CryptoPP::byte*>(tail.data()), size_t(tail.size()));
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
