/*
 * Checks the code-page layer. Central European letters must round-trip, and known words must give
 * fixed byte sequences in both directions. Characters a page lacks are refused with a
 * CodePageError, and bytes a page leaves undefined are handled. The mapping between dBase
 * language-driver bytes and pages is checked both ways. Pages can be looked up by name, which also
 * yields pages such as ISO-8859-2 and 932 that these tests reach only by name, one of them
 * multi-byte.
 */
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
    // UTF-8 is tried beside the two legacy pages, and each must give back exactly the letters it
    // was given.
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
    // The d in Łódź is written as \x64 because a hex escape absorbs every hex digit after it, so
    // \xF3d would be read as a single escape.
    const Case cases[] = {
        {CodePage::Windows1250, QStringLiteral("Žluťoučký kůň"), "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"},
        {CodePage::Cp852, QStringLiteral("Žluťoučký kůň"), "\xA6lu\x9Cou\x9Fk\xEC k\x85\xE5"},
        {CodePage::Windows1250, QStringLiteral("Łódź"), "\xA3\xF3\x64\x9F"},
        {CodePage::Cp852, QStringLiteral("Łódź"), "\x9D\xA2\x64\xAB"},
        {CodePage::Cp437, QStringLiteral("Ü"), "\x9A"},
    };
    for (const auto& c : cases) {
        // Compared as hex, so a mismatch prints readable byte values; each case checks both
        // encoding and decoding.
        EXPECT_EQ(encode(c.page, c.text).toHex(), c.bytes.toHex()) << c.text.toStdString();
        EXPECT_EQ(decode(c.page, c.bytes), c.text);
    }
}

TEST(CodePage, RefusesACharacterThePageLacks)
{
    // firstUnencodable gives the index of the first character the page cannot hold: 3 for the œ in
    // abcœ.
    EXPECT_EQ(firstUnencodable(CodePage::Cp852, QStringLiteral("abcœ")), 3);
    try {
        encode(CodePage::Windows1250, QStringLiteral("Bœuf"));
        FAIL() << "no error";
    } catch (const CodePageError& e) {
        // The error carries the offending character and names the page in its message.
        EXPECT_EQ(e.character(), QChar(u'œ'));
        EXPECT_NE(std::string(e.what()).find("Windows-1250"), std::string::npos);
    }
    EXPECT_NO_THROW(encode(CodePage::Utf8, QStringLiteral("Bœuf")));
}

TEST(CodePage, UndefinedBytesDecodeToControlsAndBack)
{
    const QByteArray b("\x81\x83", 2);  // undefined in Windows-1250
    const QString s = decode(CodePage::Windows1250, b);
    // Undefined bytes come back as control characters of the same value, and encode reverses this,
    // so such bytes survive a round trip unchanged.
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
    // Bytes with no readable page give an empty optional rather than a default page.
    EXPECT_FALSE(codePageForLanguageDriver(0x00).has_value());
    EXPECT_FALSE(codePageForLanguageDriver(0x68).has_value());  // Kamenicky: not readable here
    // The national drivers of dBase IV.
    const std::pair<std::uint8_t, CodePage> national[] = {
        {0x1B, CodePage::Cp437}, {0x09, CodePage::Cp437}, {0x0F, CodePage::Cp437}, {0x19, CodePage::Cp437},
        {0x0A, CodePage::Cp850}, {0x10, CodePage::Cp850}, {0x37, CodePage::Cp850}, {0x08, CodePage::Cp865},
        {0x24, CodePage::Cp860}, {0x1C, CodePage::Cp863}, {0x26, CodePage::Cp866}, {0x40, CodePage::Cp852},
        {0x86, CodePage::Cp737}, {0x88, CodePage::Cp857}, {0x58, CodePage::Windows1252}, {0x04, CodePage::Macintosh},
    };
    for (const auto& [driver, page] : national)
        EXPECT_EQ(codePageForLanguageDriver(driver), page) << int(driver);
    const auto shiftJis = codePageForLanguageDriver(0x13);
    ASSERT_TRUE(shiftJis.has_value());
    EXPECT_EQ(codePageName(*shiftJis), "CP932");
    // Two driver bytes lead to the same multi-byte page.
    EXPECT_EQ(codePageForLanguageDriver(0x7B), shiftJis);
    EXPECT_EQ(languageDriverForCodePage(*shiftJis), 0);  // a .cpg names it
    EXPECT_EQ(languageDriverForCodePage(CodePage::Cp852), 0x64);
    // Although 0x03 and 0x57 both read as Windows-1252, the reverse lookup gives 0x03.
    EXPECT_EQ(languageDriverForCodePage(CodePage::Windows1252), 0x03);
}

TEST(CodePage, PagesByNameIncludeAnyPageIconvConverts)
{
    EXPECT_EQ(codePageByName(u"UTF-8"), CodePage::Utf8);
    // Names match after trimming surrounding spaces and line ends, without regard to case, and a
    // bare number also names a page.
    EXPECT_EQ(codePageByName(u" 1250\r\n"), CodePage::Windows1250);
    EXPECT_EQ(codePageByName(u"windows-1252"), CodePage::Windows1252);
    EXPECT_EQ(codePageByName(u"cp852"), CodePage::Cp852);
    for (const char16_t* unknown : {u"", u"no-such-page", u"UTF-16"})  // UTF-16 does not keep ASCII
        EXPECT_FALSE(codePageByName(unknown).has_value());

    const auto latin2 = codePageByName(u"ISO-8859-2");
    ASSERT_TRUE(latin2.has_value());
    EXPECT_EQ(codePageByName(u"iso-8859-2"), latin2);  // taken on once
    EXPECT_FALSE(isMultiByte(*latin2));
    EXPECT_EQ(encode(*latin2, u"Łódź").toHex(), QByteArray("\xA3\xF3\x64\xBC").toHex());
    EXPECT_EQ(decode(*latin2, "\xA3\xF3\x64\xBC"), QStringLiteral("Łódź"));

    const auto shiftJis = codePageByName(u"932");
    ASSERT_TRUE(shiftJis.has_value());
    EXPECT_TRUE(isMultiByte(*shiftJis));
    const QString japanese = QStringLiteral("危険物 A");
    // Three kanji at two bytes each, plus a space and an A, make 8 bytes.
    EXPECT_EQ(encode(*shiftJis, japanese).size(), 8);
    EXPECT_EQ(decode(*shiftJis, encode(*shiftJis, japanese)), japanese);
    // firstUnencodable works on multi-byte pages too: index 2 for the ř after ab, on which encode
    // throws.
    EXPECT_EQ(firstUnencodable(*shiftJis, QStringLiteral("ab\u0159")), 2);  // ř
    EXPECT_THROW(encode(*shiftJis, QStringLiteral("ř")), CodePageError);
}
