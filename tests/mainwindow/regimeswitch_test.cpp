/*
 * Tests the regime and year switch helpers. `ChooseVersion` maps a menu tag or button caption,
 * plus the current {regime, year index} choice, to a new choice. `YearMenuItems` and
 * `VersionListLabels` list the versions on offer. The other helpers give marking items, ADR
 * filters, button years, caption keys, and language-dependent flags, menu images and help names.
 */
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
    // Tags of the form 1yyyy select regime 1 with that year, and plain years select regime 0.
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
    // Rail offers five years, tagged 12004 to 12011, and feeding the first tag back to
    // `ChooseVersion` yields {1, 0}.
    const auto items = YearMenuItems(1, 0);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].caption, "2003");
    EXPECT_EQ(items[0].tag, 12004);
    EXPECT_EQ(items[4].caption, "2011");
    EXPECT_EQ(items[4].tag, 12011);
    EXPECT_EQ(ChooseVersion(items[0].tag, "", {0, 4}), (TVersionChoice{1, 0}));

    const QStringList labels = VersionListLabels(2);
    // There are five years per regime, so ADR takes labels 0 to 4 and RID starts at 5.
    ASSERT_EQ(labels.size(), 15);
    EXPECT_EQ(labels[0], "2003 ADR");
    EXPECT_EQ(labels[5], "2003 RID");
    EXPECT_EQ(labels[8], "2009 RID");
    EXPECT_FALSE(core::IsAvailable(5, 0, 0));
    EXPECT_FALSE(core::IsAvailable(0, 3, 0));
}

TEST(RegimeSwitchTest, RegimeRules)
{
    // Regime 0 has 10 marking items, regime 1's list ends with "7", and regime 2 has none.
    EXPECT_EQ(MarkingItems(0).size(), 10);
    EXPECT_EQ(MarkingItems(1).last(), "7");
    EXPECT_TRUE(MarkingItems(2).isEmpty());
    // The year index becomes the VERSION year, with index 0 giving 2004, and a class adds a P3A
    // condition.
    EXPECT_EQ(AdrFilter(4, ""), "VERSION=2011");
    EXPECT_EQ(AdrFilter(0, "4.1"), "VERSION=2004 and P3A='4.1'");

    // Rail 2003: the rail button shows the shown year, the road button the product year.
    EXPECT_EQ(RegimeButtonYears(1, 0), (std::array<QString, 2>{"2011", "2003"}));
    EXPECT_EQ(RegimeButtonYears(0, 3), (std::array<QString, 2>{"2009", "2011"}));
    EXPECT_EQ(RegimeButtonYears(2, 0), (std::array<QString, 2>{"2011", "2011"}));

    EXPECT_TRUE(LaysOutDangerLabels(1));
    EXPECT_FALSE(LaysOutDangerLabels(2));
}

TEST(RegimeSwitchTest, RegimeCaptionKeys)
{
    // Returns the text of the first entry matching both the control and the hint flag, with keys
    // bracketed, or "missing".
    const auto find = [](const QList<TControlText>& texts, const QString& control, bool hint) {
        const auto key = [](const QString& k) { return "<" + k + ">"; };
        for (const TControlText& t : texts)
            if (t.control == control && t.hint == hint)
                return ControlText(t, key);
        return QString("missing");
    };
    const auto rail = RegimeCaptions(1);
    // Some captions join fixed text and a key, as in "RID - <SMatter>", while others are a single
    // regime-specific key.
    EXPECT_EQ(find(rail, "TabSheet4", false), "RID - <SMatter>");
    EXPECT_EQ(find(rail, "TabSheet1", false), "<SCarRID>");
    EXPECT_EQ(find(rail, "lblPrepZak", false), "<STransportDenyR>");
    EXPECT_EQ(find(rail, "btnPodMno", false), "<SStintRID>");
    EXPECT_EQ(find(rail, "btnPredpisy", true), "<SADRHint> - RID");
    EXPECT_EQ(find(rail, "btnNVMVU", false), "<SCarNVMVUR>");
    const auto road = RegimeCaptions(0);
    EXPECT_EQ(find(road, "lblPrepZak", false), "<STransportDeny>");
    EXPECT_EQ(find(road, "btnPodlimit", true), "<SBtnPodlimitHintADR>");
}

TEST(RegimeSwitchTest, LanguageRules)
{
    // `HidesRidFlag` is true for PL and false for EN.
    EXPECT_TRUE(HidesRidFlag("PL"));
    EXPECT_FALSE(HidesRidFlag("EN"));

    // Flag 2 names FR and flag 5 names RID. The menu image index and help file depend on regime
    // and language.
    EXPECT_EQ(NameLanguageOfFlag(2), "FR");
    EXPECT_EQ(NameLanguageOfFlag(5), "RID");
    EXPECT_EQ(LanguageMenuImage("SK"), 3);
    EXPECT_EQ(LanguageMenuImage("PL"), 5);
    EXPECT_TRUE(HelpFileName(1, "DE").endsWith("TarnelDE.chm"));
    EXPECT_EQ(HelpTopic(1, "DE"), "RPopisDE.htm");
}
