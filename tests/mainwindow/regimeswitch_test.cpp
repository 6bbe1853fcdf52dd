#include "mainwindow/regimeswitch.h"

#include "core/regulationselect.h"

#include <gtest/gtest.h>

using namespace mainwindow;

TEST(RegimeSwitchTest, ChooseVersion)
{
    struct Case {
        int tag;
        QString caption;
        TVersionChoice current;
        TVersionChoice expected;
    };
    const Case cases[] = {
        {12004, "", {0, 4}, {1, 0}},     // year menu: rail 2003 is stored as 2004
        {12003, "", {0, 4}, {1, 0}},
        {2009, "", {1, 4}, {0, 3}},
        {0, "ADR", {1, 1}, {0, 4}},      // left click: the regime in the newest year
        {0, "RID", {0, 2}, {1, 4}},
        {0, "ADNR", {0, 2}, {2, 4}},
        {0, "", {1, 2}, {1, 4}},         // the year list
        {11999, "", {0, 2}, {1, 2}},     // no such version: the year stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseVersion(c.tag, c.caption, c.current), c.expected) << c.tag << c.caption.toStdString();
}

TEST(RegimeSwitchTest, YearMenuAndListOfferEveryYear)
{
    const auto items = YearMenuItems(1, 0);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].caption, "2003");
    EXPECT_EQ(items[0].tag, 12004);
    EXPECT_EQ(items[4].caption, "2011");
    EXPECT_EQ(items[4].tag, 12011);
    EXPECT_EQ(ChooseVersion(items[0].tag, "", {0, 4}), (TVersionChoice{1, 0}));

    const QStringList labels = VersionListLabels(2);
    ASSERT_EQ(labels.size(), 15);
    EXPECT_EQ(labels[0], "2003 ADR");
    EXPECT_EQ(labels[5], "2003 RID");
    EXPECT_EQ(labels[8], "2009 RID");
    EXPECT_FALSE(core::IsAvailable(5, 0, 0));
    EXPECT_FALSE(core::IsAvailable(0, 3, 0));
}

TEST(RegimeSwitchTest, RegimeRules)
{
    EXPECT_EQ(MarkingItems(0).size(), 10);
    EXPECT_EQ(MarkingItems(1).last(), "7");
    EXPECT_TRUE(MarkingItems(2).isEmpty());
    EXPECT_EQ(AdrFilter(4, ""), "VERSION=2011");
    EXPECT_EQ(AdrFilter(0, "4.1"), "VERSION=2004 and P3A='4.1'");

    // Rail 2003: the rail button shows the shown year, the road button the product year.
    EXPECT_EQ(RegimeButtonYears(1, 0), (std::array<QString, 2>{"2011", "2003"}));
    EXPECT_EQ(RegimeButtonYears(0, 3), (std::array<QString, 2>{"2009", "2011"}));
    EXPECT_EQ(RegimeButtonYears(2, 0), (std::array<QString, 2>{"2011", "2011"}));

    const auto road = RegimeVisibility(0, 2);
    EXPECT_TRUE(road.roadOnly && road.otherPersons && road.tunnel && road.layoutLabels);
    EXPECT_EQ(road.otherPersonsParagraph, "8.2.3");
    EXPECT_FALSE(RegimeVisibility(0, 1).tunnel);
    const auto rail = RegimeVisibility(1, 4);
    EXPECT_FALSE(rail.roadOnly || rail.tunnel);
    EXPECT_TRUE(rail.otherPersons);
    EXPECT_EQ(rail.otherPersonsParagraph, "1.3");
    const auto inland = RegimeVisibility(2, 4);
    EXPECT_FALSE(inland.roadOnly || inland.otherPersons || inland.layoutLabels);
}

TEST(RegimeSwitchTest, RegimeCaptionKeys)
{
    const auto key = [](const QString& k) { return "<" + k + ">"; };
    const auto find = [](const QList<TControlText>& texts, const QString& control, bool hint) {
        for (const TControlText& t : texts)
            if (t.control == control && t.hint == hint)
                return t.text;
        return QString("missing");
    };
    const auto rail = RegimeCaptions(1, key);
    EXPECT_EQ(find(rail, "TabSheet4", false), "RID - <SMatter>");
    EXPECT_EQ(find(rail, "TabSheet1", false), "<SCarRID>");
    EXPECT_EQ(find(rail, "lblPrepZak", false), "<STransportDenyR>");
    EXPECT_EQ(find(rail, "btnPodMno", false), "<SStintRID>");
    EXPECT_EQ(find(rail, "btnPredpisy", true), "<SADRHint> - RID");
    EXPECT_EQ(find(rail, "btnNVMVU", false), "<SCarNVMVUR>");
    const auto road = RegimeCaptions(0, key);
    EXPECT_EQ(find(road, "lblPrepZak", false), "<STransportDeny>");
    EXPECT_EQ(find(road, "btnPodlimit", true), "<SBtnPodlimitHintADR>");
}

TEST(RegimeSwitchTest, YearAndLanguageRules)
{
    EXPECT_TRUE(YearAvailability(4, "CZ").notes);
    EXPECT_TRUE(YearAvailability(4, "CZ").checks);
    EXPECT_FALSE(YearAvailability(4, "EN").checks);
    EXPECT_FALSE(YearAvailability(1, "CZ").notes);
    EXPECT_FALSE(YearAvailability(2, "CZ").exceptedQuantity);
    EXPECT_TRUE(YearAvailability(3, "CZ").exceptedQuantity);
    // Polish in 2007: the written instructions are off and their menu offers the older items.
    const auto pl2007 = LanguageRules("PL", 2);
    EXPECT_EQ(pl2007.instructionsEnabled, false);
    EXPECT_FALSE(YearAvailability(2, "PL").instructions2009);
    EXPECT_EQ(LanguageRules("SK", 4).b19Caption, "B22");
    EXPECT_TRUE(LanguageRules("DE", 4).hideRidFlag);
    EXPECT_EQ(LanguageRules("CZ", 4).protocolItems, true);
    EXPECT_FALSE(LanguageRules("EN", 4).protocolItems.has_value());

    EXPECT_EQ(NameLanguageOfFlag(2), "FR");
    EXPECT_EQ(NameLanguageOfFlag(5), "RID");
    EXPECT_EQ(LanguageMenuImage("SK"), 3);
    EXPECT_EQ(LanguageMenuImage("PL"), 5);
    EXPECT_TRUE(HelpFileName(1, "DE").endsWith("TarnelDE.chm"));
    EXPECT_EQ(HelpTopic(1, "DE"), "RPopisDE.htm");
}
