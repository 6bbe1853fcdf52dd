#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Every letter with a diacritic of the Czech, Slovak, Polish and German alphabets.
const QString kCentralEuropeanLetters = QStringLiteral(
    "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"  // Czech
    "äĺľôŕÄĹĽÔŔ"                      // Slovak beyond Czech
    "ąćęłńśźżĄĆĘŁŃŚŹŻ"                // Polish beyond the above
    "öüßÖÜ");                        // German beyond the above

}  // namespace

TEST(CodePage, CentralEuropeanLettersRoundTripInBothLegacyPages)
{
    for (CodePage page : {CodePage::Windows1250, CodePage::Cp852, CodePage::Utf8}) {
        const QByteArray bytes = encode(page, kCentralEuropeanLetters);
        EXPECT_EQ(decode(page, bytes), kCentralEuropeanLetters) << codePageName(page).toStdString();
    }
}

TEST(CodePage, KnownBytesOfEachPage)
{
    struct Case {
        CodePage page;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {CodePage::Windows1250, QStringLiteral("Žluťoučký kůň"), "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"},
        {CodePage::Cp852, QStringLiteral("Žluťoučký kůň"), "\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5"},
        {CodePage::Windows1250, QStringLiteral("Łódź"), "\xA3\xF3\x64\x9F"},
        {CodePage::Cp852, QStringLiteral("Łódź"), "\x9D\xA2\x64\xAB"},
        {CodePage::Cp437, QStringLiteral("Ü"), "\x9A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.page, c.text).toHex(), c.bytes.toHex()) << c.text.toStdString();
        EXPECT_EQ(decode(c.page, c.bytes), c.text);
    }
}

TEST(CodePage, RefusesACharacterThePageLacks)
{
    EXPECT_EQ(firstUnencodable(CodePage::Cp852, QStringLiteral("abcœ")), 3);
    try {
        encode(CodePage::Windows1250, QStringLiteral("Bœuf"));
        FAIL() << "no error";
    } catch (const CodePageError& e) {
        EXPECT_EQ(e.character(), QChar(u'œ'));
        EXPECT_NE(std::string(e.what()).find("Windows-1250"), std::string::npos);
    }
    EXPECT_NO_THROW(encode(CodePage::Utf8, QStringLiteral("Bœuf")));
}

TEST(CodePage, UndefinedBytesDecodeToControlsAndBack)
{
    const QByteArray b("\x81\x83", 2);  // undefined in Windows-1250
    const QString s = decode(CodePage::Windows1250, b);
    EXPECT_EQ(s, QString::fromUtf16(u"\u0081\u0083"));
    EXPECT_EQ(encode(CodePage::Windows1250, s), b);
}

TEST(CodePage, LanguageDriverBytes)
{
    EXPECT_EQ(codePageForLanguageDriver(0x64), CodePage::Cp852);
    EXPECT_EQ(codePageForLanguageDriver(0xC8), CodePage::Windows1250);
    EXPECT_EQ(codePageForLanguageDriver(0x03), CodePage::Windows1252);
    EXPECT_EQ(codePageForLanguageDriver(0x57), CodePage::Windows1252);
    EXPECT_EQ(codePageForLanguageDriver(0x01), CodePage::Cp437);
    EXPECT_FALSE(codePageForLanguageDriver(0x00).has_value());
    EXPECT_FALSE(codePageForLanguageDriver(0x68).has_value());  // Kamenicky: not readable here
    EXPECT_EQ(languageDriverForCodePage(CodePage::Cp852), 0x64);
    EXPECT_EQ(languageDriverForCodePage(CodePage::Windows1252), 0x03);
}
