#include "viewers/packagings/packagingpage.h"

#include <gtest/gtest.h>

using namespace packagings;

namespace {

// Every text names its key, so a line shows which text it took.
QString keyText(const QString& key)
{
    return u'<' + key + u'>';
}

}  // namespace

TEST(PackagingExplanationTest, EachPartOfCodeAndMarkingGetsItsLine)
{
    struct Case {
        TPackagingRow row;
        QString lines;
    };
    const Case cases[] = {
        // A drum for liquids: density below 10, a test pressure.
        {{"1A1", "O", "1A1/Y1.4/150/11", "CZ/VEL1001", "6.1.4.1"},
         "<SUN><br />1 - <SPRKind><SPRO1><br />A - <SPRMat><SPROA><br />1 - <SPRkat><SPROx1><br />"
         "Y - <SPR2Y><br />1.4 - <SPR2Ydesc><br />150 - <SPR3><br />11 - <SPR4><br /><br />"
         "CZ - <SPRCountry><br />VEL1001 - <SPRProd><br />"},
        // A box for solids: a gross mass of 10 or more, "S"; a code of two characters has no category.
        {{"4G", "O", "4G/Y25/S/11", "CZ/VEL1005", "6.1.4.12"},
         "<SUN><br />4 - <SPRKind><SPRO4><br />G - <SPRMat><SPROG><br />Y - <SPR2Y><br />25 - <SPR2><br />"
         "S - <SPR3S><br />11 - <SPR4><br /><br />CZ - <SPRCountry><br />VEL1005 - <SPRProd><br />"},
        // Composite packagings take their category from two characters.
        {{"6HA1", "O", "6HA1/X1.8/250/11", "D/X", ""},
         "<SUN><br />6 - <SPRKind><SPRO6><br />H - <SPRMat><SPROH><br />A1 - <SPRkat><SPROxA1><br />"
         "X - <SPR2X><br />1.8 - <SPR2Ydesc><br />250 - <SPR3><br />11 - <SPR4><br /><br />"
         "D - <SPRCountry><br />X - <SPRProd><br />"},
        // A composite IBC ends with the line on its letter Z; missing parts leave their lines out.
        {{"31HZ1", "I", "31HA1/Y/03 11", "CZ/VEL2004/4500/1500", "6.5.5.4"},
         "<SUN><br />31HZ1 - <SPRI31HZ1><br />Y - <SPR2Y><br />03 11 - <SPRI13><br /><br />CZ - <SPRCountry><br />"
         "VEL2004 - <SPRProd><br />4500 - <SPRI23><br />1500 - <SPRI24><br />* - <SPRI*><br />"},
        // Large packagings have no symbol line.
        {{"50G", "V", "50G/Y", "CZ", "6.6.4.4"},
         "50G - <SPRI50G><br />Y - <SPR2Y><br /><br />CZ - <SPRCountry><br />"},
        {{"1A1", "P", "1A1/x/x/P4/P5/P6", "CZ/M", ""},
         "1 - <SPRPKind><SPRP1><br />A - <SPRPMat><SPRPA><br />1 - <SPRPKat><SPROx1><br />P4 - <SPRP4><br />"
         "P5 - <SPRP5><br />P6 - <SPR4><br /><br />CZ - <SPRCountry><br />M - <SPRProd><br />"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackagingExplanation(c.row, keyText), c.lines) << c.row.ID.toStdString() << ' ' << c.row.TYPE.toStdString();
}

TEST(PackagingExplanationTest, MarkingPartsAreShownAtMostTenCharacters)
{
    const QString lines = PackagingExplanation({"4G", "O", "4G/Y12345678901234/S/2011-12-31-X", "CZ"}, keyText);
    EXPECT_TRUE(lines.contains("1234567890 - <SPR2>")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("2011-12-31 - <SPR4>")) << lines.toStdString();
}

TEST(PackagingPageTest, PageHoldsExampleExplanationAndExtract)
{
    const TPackagingRow row{"1A1", "O", "1A1/Y1.4/150/11", "CZ/VEL1001", "6.1.4.1"};
    const TPackagingPage page = ComposePackagingPage(row, keyText, "Example", "/opt/velmar/images/un.gif", "<p>extract</p>");
    EXPECT_TRUE(page.page.startsWith("<?xml version=\"1.0\""));
    EXPECT_TRUE(page.page.contains("<title>Cobrelt - Morvant Sollux</title>"));
    EXPECT_TRUE(page.description.startsWith("<p><strong>Example</strong></p><table><tr><th><img src=\"/opt/velmar/images/un.gif\""));
    EXPECT_TRUE(page.description.contains("<strong>1A1/Y1.4/150/11<br />CZ/VEL1001</strong>"));
    EXPECT_TRUE(page.description.endsWith("</td></tr></table>"));
    EXPECT_TRUE(page.page.contains(page.description + "<hr /><p>extract</p></body></html>"));

    // Light gauge metal packagings carry no UN symbol.
    for (const char* code : {"OA1", "OA2"})
        EXPECT_FALSE(ComposePackagingPage({code, "O", "", "", ""}, keyText, "E", "un.gif", {}).page.contains("<th>")) << code;
}

TEST(RegulationExtractTest, TextBetweenTheParagraphsMarkers)
{
    const QString chapter = "<h2>6.1</h2><!--START 6.1.4.1--><p>steel</p><!--END 6.1.4.1-->"
                            "<!--START 6.1.4.12--><p>fibreboard</p><!--END 6.1.4.12-->";
    EXPECT_EQ(RegulationExtract(chapter, "6.1.4.1"), "<p>steel</p>");
    EXPECT_EQ(RegulationExtract(chapter, "6.1.4.12"), "<p>fibreboard</p>");
    // A missing marker gives no extract rather than a piece of another paragraph.
    EXPECT_EQ(RegulationExtract(chapter, "6.1.4.8"), "");
    EXPECT_EQ(RegulationExtract("<!--START 6.1.4.1--><p>open</p>", "6.1.4.1"), "");
    EXPECT_EQ(RegulationExtract("<p>x</p><!--END 6.1.4.1-->", "6.1.4.1"), "");
    EXPECT_EQ(RegulationExtract(chapter, ""), "");
}

TEST(AsciiLowerTest, OnlyTheTwentySixLettersChange)
{
    EXPECT_EQ(AsciiLower("ŽLUŤOUČKÝ Font 1A1"), "ŽluŤouČkÝ font 1a1");
}
