/*
 * Tests the fixed configuration tables: version numbers and labels, regime letters, prefixes and
 * names, colours, languages and flag orders, reindex and backup lists, regulation data lists, and
 * the mixed-loading matrices. Colours are checked through colorFromBgr, some entries giving fixed
 * RGB values and others the palette's button colour. The matrices are checked for row lengths and
 * symmetry, then looked up through two local helpers that turn a label or group letter into an
 * index. Several checks read indexes from the default run state returned by core::Run().
 */
#include "core/config.h"

#include "core/runstate.h"
#include "platform/color.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <algorithm>

using namespace core;

namespace {

// A linear search over the label rows; an unknown label gives row 0.
int commonLoadRow(const QString& label)
{
    const auto it = std::find_if(CommonLoadLabelRows.begin(), CommonLoadLabelRows.end(),
                                 [&](const TCommonLoadLabelRow& r) { return r.label == label; });
    return it == CommonLoadLabelRows.end() ? 0 : it->row;
}

// Each letter is mapped to its group index, with 0 for an unknown letter, and the two indexes then
// address the group matrix.
QChar groupMark(QChar a, QChar b)
{
    const auto group = [](QChar letter) {
        for (const TCommonLoadGroup& g : CommonLoadGroups)
            if (g.letter == letter)
                return int(g.index);
        return 0;
    };
    return CommonLoadGroupMatrix[group(a)][group(b)];
}

}  // namespace

TEST(Config, VersionsRegimesAndLabels)
{
    // Reads the default version index from the run state.
    EXPECT_EQ(RegVersions[core::Run().RegVersionIndex], 2011);
    EXPECT_EQ(ProductYears[ProductYearIndex], "2011");
    // The first version is shown as 2003 while its rows carry VERSION 2004.
    EXPECT_EQ(RegVersionLabels[0 * 3 + 1], "2003 RID");
    EXPECT_EQ(RegVersions[0], 2004);
    EXPECT_EQ(RegVersionLabels[4 * 3 + 2], "2011 ADRN");
    EXPECT_EQ(RegulationSetNames[2], "ADNR");
    EXPECT_EQ(RegulationSetLetters[0], "");
    // "R" plus the prefix "RID" gives "RRID"; version 2 with letter "N" gives "2007N".
    EXPECT_EQ(RegulationSetLetters[1] + RegulationSetPrefixes[1], "RRID");
    EXPECT_EQ(QString::number(RegVersions[2]) + RegulationSetLetters[2], "2007N");
    EXPECT_TRUE(std::all_of(AvailabilityTable.begin(), AvailabilityTable.end(), [](bool b) { return b; }));
    // Reads the default set index from the run state, which has four label slots.
    EXPECT_EQ(LabelSlotCounts[core::Run().RegulationSetIndex], 4);
}

TEST(Config, ColoursBecomeTheirRgb)
{
    // Some colour entries resolve to the application's button colour rather than a fixed RGB
    // value, so the expectation is read from the palette.
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(platform::colorFromBgr(RegVersionColors[i]), QColor(255, 192, 192)) << i;
    EXPECT_EQ(platform::colorFromBgr(RegVersionColors[4]), buttonFace);
    EXPECT_EQ(platform::colorFromBgr(RegimeColors[0]), buttonFace);
    EXPECT_EQ(platform::colorFromBgr(RegimeColors[1]), QColor(172, 145, 97));
    EXPECT_EQ(platform::colorFromBgr(RegimeColors[2]), QColor(97, 138, 172));
    EXPECT_EQ(platform::colorFromBgr(NoteListColors[1]), QColor(Qt::red));
}

TEST(Config, Languages)
{
    EXPECT_EQ(LanguageCodes[core::Run().LanguageIndex], "DE");
    EXPECT_EQ(core::Run().SystemLanguage, "DE");
    EXPECT_EQ(LanguageCodes[core::Run().CmrSecondLanguage], "EN");
    EXPECT_EQ(std::find(LanguageCodes.begin(), LanguageCodes.end(), "RID"), LanguageCodes.end());
    EXPECT_EQ(LanguageCaptionKeys[4], "SSlovak");
    // The home flag comes first, except for English and French homes, whose rows keep the plain order.
    for (int home = 0; home < 6; ++home) {
        // Left 3 is the position of a flag shown first.
        EXPECT_EQ(LanguageButtonLefts[home][home], home == 1 ? 23 : home == 3 ? 63 : 3) << home;
        EXPECT_EQ(LanguageOrders[home][0], LanguageCodes[home]) << home;
        // Sorting makes the check independent of order: each row must hold each of the six codes
        // exactly once.
        QStringList order(LanguageOrders[home].begin(), LanguageOrders[home].end());
        order.sort();
        EXPECT_EQ(order, QStringList({"CZ", "DE", "EN", "FR", "PL", "SK"})) << home;
    }
}

TEST(Config, FileLists)
{
    // The two reindex tables hold 8 and 12 entries; index 11 is the last of the second table.
    EXPECT_EQ(ReindexList[0].size(), 8u);
    EXPECT_EQ(ReindexList[1].size(), 12u);
    const TIndex& items = ReindexList[0][2];
    EXPECT_EQ(items.table, "NL_POL.dbf");
    EXPECT_EQ(items.expression, "ID+STR(POL,8,0)");
    EXPECT_EQ(ReindexList[1][11].tag, "ZON_ID");
    for (const auto& table : ReindexList)
        for (const TIndex& index : table) {
            // Every index entry carries the same options value and no condition.
            EXPECT_EQ(index.options, 8);
            EXPECT_TRUE(index.condition.isEmpty());
        }
    EXPECT_EQ(BackupFilesNL[7], "NL_POL.MDX");
    EXPECT_EQ(BackupFilesChecks[19], "zon_latky.mdx");
}

TEST(Config, RegulationData)
{
    // The first entry has -1 as its inner amount.
    EXPECT_EQ(ExceptedQuantityAmounts[0].inner, -1);
    EXPECT_EQ(ExceptedQuantityAmounts[1].outer, 1000);
    EXPECT_EQ(ExceptedQuantityAmounts[5].inner, 1);
    EXPECT_EQ(TunnelCodes[11], "-");
    EXPECT_EQ(HazardNumberList[16], "48");
    EXPECT_EQ(HazardNumberList[17], "50");
    EXPECT_EQ(HazardNumberList[32], "65");
    EXPECT_EQ(MarkingExemptUN[4][3], "2911");
    EXPECT_TRUE(MarkingExemptUN[3][0].isEmpty());
}

TEST(Config, MixedLoadingMatrices)
{
    // The label matrix is 18 by 18 and the group matrix 12 by 12. Both must be symmetric, so
    // swapping the two items of a pair never changes the mark.
    for (const QString& row : CommonLoadMatrix)
        EXPECT_EQ(row.size(), 18);
    for (const QString& row : CommonLoadGroupMatrix)
        EXPECT_EQ(row.size(), 12);
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j)
            EXPECT_EQ(CommonLoadMatrix[i][j], CommonLoadMatrix[j][i]) << i << "," << j;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            EXPECT_EQ(CommonLoadGroupMatrix[i][j], CommonLoadGroupMatrix[j][i]) << i << "," << j;

    const struct {
        const char* first;
        const char* second;
        char mark;
    } pairs[] = {
        {"3", "8", 'x'},    {"3", "4.1+1", ' '}, {"1", "5.1", '4'},  {"9", "1", '2'},  {"1.4", "9", '6'},
        {"1.4", "3", '1'},  {"7X", "6.1", 'x'},  {"1", "1.5", '.'},  {"5.2+1", "5.2+1", 'x'},
        {"2.3", "1.4", '1'}, {"unknown", "5.1", '4'},  // an unknown label reads as row 0
    };
    for (const auto& p : pairs)
        EXPECT_EQ(CommonLoadMatrix[commonLoadRow(p.first)][commonLoadRow(p.second)], QChar(p.mark))
            << p.first << " " << p.second;

    // Each pair of group letters maps to one mark character in the group matrix.
    EXPECT_EQ(groupMark(u'B', u'D'), u'a');
    EXPECT_EQ(groupMark(u'N', u'N'), u'b');
    EXPECT_EQ(groupMark(u'L', u'L'), u'd');
    EXPECT_EQ(groupMark(u'C', u'N'), u'e');
    EXPECT_EQ(groupMark(u'S', u'L'), u' ');
    EXPECT_EQ(groupMark(u'A', u'A'), u'x');
}
