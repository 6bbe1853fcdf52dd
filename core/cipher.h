// The data cipher of the reference tables: Blowfish in 8-bit output feedback, keyed by the
// RIPEMD-256 digest of the data pass phrase. Both directions are the same operation, and every
// string or BLOB starts again from the initial vector, so equal plain texts give equal cipher texts.
// That makes the key stream one fixed sequence per key: it is kept (up to a bound) once computed,
// and a text is a plain XOR with its start.
#pragma once

#include "platform/codepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace core {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCipherManager {
public:
    // The string format of the stored cipher texts; -1 (the default) is the same format.
    static constexpr int FormatBase64 = 4196;

    TCipherManager();
    ~TCipherManager();
    TCipherManager(const TCipherManager&) = delete;
    TCipherManager& operator=(const TCipherManager&) = delete;

    // The cipher as the component stores it.
    static QString CipherName() { return QStringLiteral("TCipher_Blowfish"); }

    // Derives the key and the initial vector; repeating it with the same phrase gives the same state.
    void InitKey(const QString& passPhrase);
    bool Initialized() const { return m_cipher != nullptr; }

    // Enciphers or deciphers a whole byte sequence from the initial vector; the length is kept.
    QByteArray CodeBytes(QByteArrayView bytes) const;

    // The longest key stream kept; longer texts compute their tail block by block.
    static constexpr qsizetype MaxCachedStream = qsizetype(4) << 20;

    // Plain texts are bytes in the page of the table that holds them (UTF-8 in our own tables,
    // Windows-1250 in legacy ones); the stored form is Base64. Empty in, empty out.
    QString EncodeString(const QString& text, platform::CodePage page = platform::CodePage::Utf8) const;
    QString DecodeString(const QString& text, platform::CodePage page = platform::CodePage::Utf8) const;

private:
    struct Cipher;
    // Grows the kept key stream to at least n bytes (n at most MaxCachedStream).
    void extendStream(qsizetype n) const;

    std::unique_ptr<Cipher> m_cipher;
    std::array<std::uint8_t, 8> m_initialVector{};
};

// String formats of the stored cipher texts; 4196 and -1 both mean Base64 (standard alphabet,
// "=" padding, no line breaks). Reading is lenient: characters outside the alphabet are skipped.
QString EncodeFormatted(QByteArrayView bytes, int format = -1);
QByteArray DecodeFormatted(const QString& text, int format = -1);

}  // namespace core
