#include "core/xorscramble.h"
#include "platform/inifile.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

TEST(XorScrambleTest, ScramblingTwiceGivesTheTextBack)
{
    const QByteArray key = "k3y";
    const QByteArray text = "version=2011;build=123;";
    const QByteArray scrambled = XorScramble(text, key);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(XorScramble(scrambled, key), text);
    // Past the key's end the key starts again at its first character.
    EXPECT_EQ(scrambled[3], char(text[3] ^ key[0]));
    // A text equal to the key scrambles to zero bytes.
    EXPECT_EQ(XorScramble("abc", "abc"), QByteArray(3, '\0'));
}

TEST(XorScrambleTest, KeyIsASettingWithTheServiceKeyAsDefault)
{
    QTemporaryDir dir;
    platform::TIniFile ini(dir.filePath("ADR.ini"));
    const QByteArray key = UpdateScrambleKey(ini);
    EXPECT_TRUE(QRegularExpression("^[a-z0-9]{54}$").match(QString::fromLatin1(key)).hasMatch());
    ini.WriteString("Update", "ScrambleKey", "other");
    EXPECT_EQ(UpdateScrambleKey(ini), "other");
}
