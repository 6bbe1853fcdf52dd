/*
 * Tests the cipher layer from its primitives up: Blowfish and RIPEMD-256 against fixed vectors,
 * then TCipherManager against fixed cipher texts, round trips, and a key stream rebuilt here byte
 * by byte from the same primitives. Further tests cover rekeying, refusal before keying, Base64
 * writing and lenient reading, and the passphrase setting. keyedManager shares one function-static
 * manager, keyed on first use with the default passphrase, among tests that only need some keyed
 * manager. Tests that depend on a fresh cache or key build their own TCipherManager.
 */
#include "core/cipher.h"
#include "core/datapassphrase.h"
#include "platform/inifile.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <vector>

#include <cryptopp/blowfish.h>
#include <cryptopp/ripemd.h>
#include <gtest/gtest.h>

using namespace core;
using platform::CodePage;

namespace {

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// The static lives for the whole test run, so InitKey is reached only while the manager is still
// unkeyed; later calls return the same keyed object.
TCipherManager& keyedManager()
{
    static TCipherManager manager;
    if (!manager.Initialized())
        manager.InitKey(DefaultDataPassPhrase());
    return manager;
}

}  // namespace

// The primitives the cipher stands on, against their published vectors: Blowfish with big-endian
// words as published, RIPEMD-256 as published.
TEST(CipherPrimitives, PublishedVectors)
{
    // Key, plain block and expected cipher block, each as hex text of one 8-byte block.
    struct BlowfishCase {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    for (const auto& c : {BlowfishCase{"0000000000000000", "0000000000000000", "4ef997456198dd78"},
                          BlowfishCase{"ffffffffffffffff", "ffffffffffffffff", "51866fd5b85ecb8a"},
                          BlowfishCase{"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"}}) {
        const QByteArray key = hex(c.key), plain = hex(c.plain);
        // Blowfish works on 8-byte blocks, so the output buffer is sized to exactly one block for
        // ProcessBlock to write into.
        QByteArray out(8, '\0');
        CryptoPP::Blowfish::Encryption(reinterpret_cast<const CryptoPP::byte*>(key.constData()), key.size())
            .ProcessBlock(reinterpret_cast<const CryptoPP::byte*>(plain.constData()),
                          reinterpret_cast<CryptoPP::byte*>(out.data()));
        // toHex yields lowercase digits, which is why the expected literals are written in
        // lowercase.
        EXPECT_EQ(out.toHex(), QByteArray(c.cipher)) << c.key;
    }

    struct DigestCase {
        const char* text;
        const char* digest;
    };
    // The empty text is passed with strlen 0, so the digest of no input is checked too.
    for (const auto& c : {DigestCase{"", "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d"},
                          DigestCase{"abc", "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65"},
                          DigestCase{"message digest",
                                     "87e971759a1ce47a514d5c914c392c9018c7c46bc14465554afcdf54a5070c0e"}}) {
        // 32 bytes is the RIPEMD-256 digest size that CalculateDigest writes.
        QByteArray out(32, '\0');
        CryptoPP::RIPEMD256().CalculateDigest(reinterpret_cast<CryptoPP::byte*>(out.data()),
                                              reinterpret_cast<const CryptoPP::byte*>(c.text), strlen(c.text));
        EXPECT_EQ(out.toHex(), QByteArray(c.digest)) << c.text;
    }
}

// Cipher texts computed apart from this code (a Blowfish of another library, the key derivation and
// 8-bit feedback done by hand): they pin the key, the initial vector and the direction of the shift.
TEST(TCipherManager, KnownCipherTexts)
{
    struct Case {
        QString plain;
        CodePage page;
        QString stored;
    };
    // The same text under UTF-8 and Windows-1250 gives different stored texts, so the code page is
    // applied to the characters before ciphering. "abc" and "abcd" share the stored prefix "aRDF":
    // ciphering adds no padding, and equal leading bytes give equal leading cipher bytes.
    const Case cases[] = {
        {QStringLiteral("abc"), CodePage::Utf8, QStringLiteral("aRDF")},
        {QStringLiteral("abcd"), CodePage::Utf8, QStringLiteral("aRDFjA==")},
        {QStringLiteral("Žluťoučký kůň"), CodePage::Utf8, QStringLiteral("zc/KnRRhgrcaFcTC3Te+8Bh3zw==")},
        {QStringLiteral("Žluťoučký kůň"), CodePage::Windows1250, QStringLiteral("hh7Tdb6xBakjuMT4kg==")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyedManager().EncodeString(c.plain, c.page), c.stored) << c.plain.toStdString();
        EXPECT_EQ(keyedManager().DecodeString(c.stored, c.page), c.plain) << c.plain.toStdString();
    }
}

// The 5000-character text runs well past short inputs. Encoding the same text twice must give the
// same result, which holds only if every call starts again from the initial vector.
TEST(TCipherManager, RoundTripsAndKeepsNoStateBetweenStrings)
{
    const TCipherManager& cm = keyedManager();
    const QString texts[] = {QStringLiteral("x"), QStringLiteral("Benzín; Äthanol; łódź; œuvre «F»"),
                             QStringLiteral("áčďéěíňóřšťúůýž ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ äôĺľŕ ąćęłńśźż öüß"),
                             QString(5000, u'ř')};
    for (const QString& t : texts) {
        EXPECT_EQ(cm.DecodeString(cm.EncodeString(t)), t);
        EXPECT_EQ(cm.EncodeString(t), cm.EncodeString(t));
    }
    const QString legacy = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");
    // A text made only of characters that Windows-1250 holds must survive the round trip through
    // that code page.
    EXPECT_EQ(cm.DecodeString(cm.EncodeString(legacy, CodePage::Windows1250), CodePage::Windows1250), legacy);
    // Empty input gives empty output on every path: string encode, string decode and raw bytes.
    EXPECT_TRUE(cm.EncodeString(QString()).isEmpty());
    EXPECT_TRUE(cm.DecodeString(QString()).isEmpty());
    EXPECT_EQ(cm.CodeBytes(QByteArray()).size(), 0);
}

// The kept key stream must give exactly what the feedback register gives byte by byte: for every
// short length, lengths around the growth steps, in growing and shrinking order, and past the bound
// where the tail is computed apart.
TEST(TCipherManager, KeptKeyStreamEqualsTheRegisterByteForByte)
{
    // The reference is built apart from TCipherManager. The Blowfish key is the 32-byte RIPEMD-256
    // digest of the Latin-1 passphrase bytes, and the initial register is Blowfish applied to
    // eight 0xFF bytes.
    const QByteArray phrase = DefaultDataPassPhrase().toLatin1();
    std::array<CryptoPP::byte, 32> digest{};
    CryptoPP::RIPEMD256().CalculateDigest(digest.data(), reinterpret_cast<const CryptoPP::byte*>(phrase.constData()),
                                          size_t(phrase.size()));
    CryptoPP::Blowfish::Encryption blowfish(digest.data(), digest.size());
    std::array<CryptoPP::byte, 8> ones, iv;
    ones.fill(0xFF);
    blowfish.ProcessBlock(ones.data(), iv.data());
    // The reference runs 4099 bytes past MaxCachedStream, so the uncached tail is checked as well.
    const qsizetype longest = TCipherManager::MaxCachedStream + 4099;
    QByteArray reference(longest, Qt::Uninitialized);
    std::array<CryptoPP::byte, 8> work{};
    // Each step encrypts the register, takes the first output byte as the next key-stream byte,
    // shifts the register left by one byte and appends that same byte. The stream therefore never
    // depends on the data, which is what lets it be kept and reused.
    for (qsizetype i = 0; i < longest; ++i) {
        blowfish.ProcessBlock(iv.data(), work.data());
        reference[i] = char(work[0]);
        std::move(iv.begin() + 1, iv.end(), iv.begin());
        iv[7] = work[0];
    }

    QByteArray data(longest, Qt::Uninitialized);
    // A linear congruential step gives deterministic data; only the top byte of each 32-bit state
    // is used.
    quint32 seed = 12345;
    for (char& c : data)
        c = char((seed = seed * 1664525u + 1013904223u) >> 24);
    // Every call is expected to XOR its bytes with the key stream from position 0, so the expected
    // output for length n is a prefix of one long XOR.
    const auto expected = [&](qsizetype n) {
        QByteArray e(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            e[i] = char(data[i] ^ reference[i]);
        return e;
    };

    // Every length up to 4200, then n-1, n and n+1 for each power of two from 8192 up to
    // MaxCachedStream; for example 8192 adds 8191, 8192 and 8193.
    std::vector<qsizetype> lengths;
    for (qsizetype n = 0; n <= 4200; ++n)
        lengths.push_back(n);
    for (qsizetype n = 8192; n <= TCipherManager::MaxCachedStream; n *= 2)
        for (qsizetype d : {-1, 0, 1})
            lengths.push_back(n + d);
    lengths.push_back(longest);
    // Each pass uses a fresh manager so the kept stream starts empty. The second pass reverses the
    // vector left ascending by the first, so the largest request comes first and later ones must
    // be served from an already grown stream.
    for (bool growing : {true, false}) {
        TCipherManager cm;
        cm.InitKey(DefaultDataPassPhrase());
        if (!growing)
            std::reverse(lengths.begin(), lengths.end());
        for (qsizetype n : lengths)
            ASSERT_EQ(cm.CodeBytes(QByteArrayView(data.constData(), n)), expected(n)) << "length " << n;
    }
}

TEST(TCipherManager, RekeyingWithTheSamePhraseGivesTheSameState)
{
    TCipherManager a, b;
    // Keying twice with one phrase must leave the same state as keying once. Changing only the
    // last character of the phrase must change the output.
    a.InitKey(QStringLiteral("K74M81ZLAH"));
    a.InitKey(QStringLiteral("K74M81ZLAH"));
    b.InitKey(QStringLiteral("K74M81ZLAH"));
    EXPECT_EQ(a.EncodeString(QStringLiteral("1203")), b.EncodeString(QStringLiteral("1203")));
    b.InitKey(QStringLiteral("K74M81ZLAI"));
    EXPECT_NE(a.EncodeString(QStringLiteral("1203")), b.EncodeString(QStringLiteral("1203")));
}

TEST(TCipherManager, RefusesToCodeBeforeItIsKeyed)
{
    TCipherManager cm;
    try {
        // The phrase holds characters outside Windows-1250, so InitKey must throw. The message may
        // not contain the rejected character, so the phrase is not echoed.
        cm.InitKey(QStringLiteral("K74M81ZLA€œ"));
        FAIL() << "a phrase outside Windows-1250 was taken";
    } catch (const CipherError& e) {
        EXPECT_EQ(std::string(e.what()).find("œ"), std::string::npos) << "the error shows part of the phrase";
    }
    // The failed InitKey leaves the manager unkeyed, so coding must throw with the fixed
    // not-initialized message.
    try {
        cm.EncodeString(QStringLiteral("a"));
        FAIL() << "no error";
    } catch (const CipherError& e) {
        EXPECT_STREQ(e.what(), "TCipher_Blowfish is not initialized call Init() or InitKey() before.");
    }
}

TEST(CipherFormat, Base64WritingAndLenientReading)
{
    // Three bytes fill one Base64 group with no padding, and four bytes need "==". The call
    // without a format gives the same Base64 form, and 100 bytes come out on one line with no line
    // breaks.
    EXPECT_EQ(EncodeFormatted(QByteArray("abc"), TCipherManager::FormatBase64), QStringLiteral("YWJj"));
    EXPECT_EQ(EncodeFormatted(QByteArray("abcd")), QStringLiteral("YWJjZA=="));
    EXPECT_EQ(EncodeFormatted(QByteArray(100, 'a')).contains(u'\n'), false);

    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("YWJjZA=="), "abcd"},
        {QStringLiteral("YWJjZA"), "abcd"},  // missing padding is supplied
        {QStringLiteral("YW Jj\r\nZA=="), "abcd"},  // foreign characters skipped
        {QStringLiteral("YWJjZ"), "abc"},
        {QStringLiteral("===="), ""},
        {QString(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeFormatted(c.text, 4196), c.bytes) << c.text.toStdString();

    try {
        // An unknown format number throws, and the message names that number.
        DecodeFormatted(QStringLiteral("YWJj"), 7);
        FAIL() << "no error";
    } catch (const CipherError& e) {
        EXPECT_STREQ(e.what(), "String Format \"7\" not exists.");
    }
}

TEST(DataPassPhrase, SettingOverridesTheDefault)
{
    // A new ini file in an empty temporary folder has no DataPassPhrase entry, so the default is
    // returned. After the value is written under section Setting, the written value wins.
    QTemporaryDir dir;
    platform::TIniFile ini(dir.filePath(QStringLiteral("ADR.ini")));
    EXPECT_EQ(DataPassPhrase(ini), DefaultDataPassPhrase());
    ini.WriteString(QStringLiteral("Setting"), QStringLiteral("DataPassPhrase"), QStringLiteral("0123456789"));
    EXPECT_EQ(DataPassPhrase(ini), QStringLiteral("0123456789"));
}
