/*
 * Tests packing regulation paragraphs and packaging codes into the two 32-bit message values and
 * unpacking them again. PackParagraph gives an empty optional for text the values cannot carry.
 */
#include "core/messagepacking.h"
#include "core/strutil.h"

#include <gtest/gtest.h>

using namespace core;

TEST(MessagePackingTest, ParagraphsTravelBothWays)
{
    const struct {
        const char* paragraph;
        qint32 wParam;
        qint32 lParam;
    } cases[] = {
        {"5.4", 0, 504},           {"6.8.2.6", 6, 80206},       {"7.5.2.1", 7, 50201},
        {"1.1.3.6X", -1, 10306},   {"5.4.1", 0, 50401},         {"1.1.3.1", 1, 10301},
        {"4.1.10", 0, 40110},      {"2.2.9.1.10", 202, 90110},  {"5", 0, 5},
    };
    for (const auto& c : cases) {
        const auto packed = PackParagraph(c.paragraph);
        ASSERT_TRUE(packed) << c.paragraph;
        EXPECT_EQ(*packed, (MessageParams{c.wParam, c.lParam})) << c.paragraph;
        EXPECT_EQ(UnpackParagraph(*packed), c.paragraph) << c.paragraph;
    }
}

TEST(MessagePackingTest, ParagraphsTheMessageCannotCarryAreRefused)
{
    for (const char* paragraph : {"", "ochr.vzd", "5..4", "5.4.", "1.100", "7.5.2.1.1.1", "21474.83.64.8", "5.a"})
        EXPECT_FALSE(PackParagraph(paragraph)) << paragraph;
}

TEST(MessagePackingTest, PackagingCodesTravelWithTheYear)
{
    // Each character becomes its ASCII code as two decimal digits: 4 is 52 and G is 71, so 4G is
    // 5271, and 1A1 is 49, 65, 49.
    EXPECT_EQ(StrToBase100("4G"), 5271);
    EXPECT_EQ(StrToBase100("1A1"), 496549);
    EXPECT_EQ(PackPackaging("1A1", 2011), (MessageParams{1, 670524715}));

    const struct {
        const char* sent;
        int year;
        const char* shown;
    } cases[] = {
        {"1A1", 2011, "1A1"}, {"4G", 2009, "4G"},       {"13H1", 2011, "13H1"}, {"11HZ2", 2007, "11HZ2"},
        {"0A1", 2011, "OA1"}, {"31HA1", 2011, "31HZ1"}, {"6HA1", 2005, "6HA1"}, {"50D", 2004, "50D"},
    };
    for (const auto& c : cases) {
        // The code shown may differ from the code sent, as 0A1 returns as OA1, but in every case
        // the year comes back unchanged.
        const PackagingTarget target = UnpackPackaging(PackPackaging(c.sent, c.year));
        EXPECT_EQ(target.code, c.shown) << c.sent;
        EXPECT_EQ(target.year, c.year) << c.sent;
    }
    // Low parts above 2^31 arrive as negative 32-bit values and are read back unsigned.
    const MessageParams big = PackPackaging("OA1", 2011);
    EXPECT_LT(big.lParam, 0);
    EXPECT_EQ(UnpackPackaging(big).code, "OA1");
}
