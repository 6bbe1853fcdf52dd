// The regulation text of the sample database as the viewer reads it.
#include "core/cipher.h"
#include "core/datapassphrase.h"
#include "tests/support/sampledb.h"
#include "viewers/regulations/chapterbook.h"

#include <gtest/gtest.h>

using namespace regulations;

namespace {

// Opens the sample ODKAZY and cl_obsah tables afresh for each test and builds the chapter book on
// them, with a cipher keyed by the default passphrase.
class ChapterBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cipher.InitKey(core::DefaultDataPassPhrase());
        odkazy = testutil::openSampleTable(QStringLiteral("ODKAZY.DBF"));
        contents = testutil::openSampleTable(QStringLiteral("cl_obsah.dbf"));
        book = std::make_unique<TChapterBook>(*odkazy, contents.get(), cipher);
    }

    // Reduces hits to their ids, so the expectations compare numbers only and not titles.
    QStringList ids(const std::vector<TSearchHit>& hits)
    {
        QStringList list;
        for (const TSearchHit& hit : hits)
            list << hit.id;
        return list;
    }

    core::TCipherManager cipher;
    std::unique_ptr<platform::TTable> odkazy;
    std::unique_ptr<platform::TTable> contents;
    std::unique_ptr<TChapterBook> book;
};

}  // namespace

TEST_F(ChapterBookTest, ChapterTextIsDecipheredPerVersionAndLanguage)
{
    const auto road = book->ChapterText("2011", "EN", "7.5");
    // The version with the R suffix carries the rail text, and the plain year the road text of the
    // same chapter.
    const auto rail = book->ChapterText("2011R", "EN", "7.5");
    ASSERT_TRUE(road && rail);
    EXPECT_TRUE(road->contains("vehicle"));
    EXPECT_TRUE(rail->contains("wagon"));
    EXPECT_TRUE(book->ChapterText("2011", "CZ", "7.5")->contains(QStringLiteral("Zákaz společné nakládky")));
    // Year-specific pages: 2011 marks what it inserted.
    EXPECT_TRUE(book->ChapterText("2011", "EN", "3.3")->contains(R"(<ins class="2011">)"));
    EXPECT_FALSE(book->ChapterText("2009", "EN", "3.3")->contains("<ins"));
    // A chapter missing from a version, or an unknown language, gives no text at all rather than
    // an empty one.
    EXPECT_EQ(book->ChapterText("2011R", "EN", "1.1"), std::nullopt);
    EXPECT_EQ(book->ChapterText("2011", "XX", "7.5"), std::nullopt);
}

TEST_F(ChapterBookTest, ContentsGrowOneLevelPerLineAndFollowTheContentsItem)
{
    // An item of -1 asks for the whole contents.
    const auto whole = book->Contents("2011", "EN", -1);
    ASSERT_GE(whole.size(), 20u);
    EXPECT_EQ(whole[0], (TContentsLine{"1", "Part 1 General provisions", 0}));
    EXPECT_EQ(whole[1], (TContentsLine{"1.1", "Scope and applicability", 1}));
    EXPECT_EQ(whole[4].id, "1.1.3.6");
    EXPECT_EQ(whole[4].depth, 3);
    for (const TContentsLine& line : whole)
        EXPECT_NE(line.id, "ochr.vzd");  // not part of the main contents

    // An item lists its rows only, in reading order, from the first one's level.
    const auto item = book->Contents("2011", "CZ", 1);
    QStringList listed;
    for (const TContentsLine& line : item)
        listed << QString::number(line.depth) + ' ' + line.id;
    EXPECT_EQ(listed, (QStringList{"0 5.4", "1 5.4.1", "1 5.4.3", "0 8.1"}));
    // An item number with no rows gives an empty list.
    EXPECT_TRUE(book->Contents("2011", "CZ", 77).empty());
}

TEST_F(ChapterBookTest, ChapterStepsWalkTheFirstThreeLevels)
{
    EXPECT_EQ(book->ChapterStep("2011", "1.1.3", true), "2");  // 1.1.3.6 is a level below
    EXPECT_EQ(book->ChapterStep("2011", "5.4.1", true), "5.4.3");
    EXPECT_EQ(book->ChapterStep("2011", "5.4", false), "5");
    // Stepping back from the first chapter has nowhere to go.
    EXPECT_EQ(book->ChapterStep("2011", "1", false), std::nullopt);
    // A fourth-level id lies outside the walked levels, so it has no step at all.
    EXPECT_EQ(book->ChapterStep("2011", "1.1.3.6", true), std::nullopt);
}

TEST_F(ChapterBookTest, SearchInTitlesOrInWholeTexts)
{
    // Titles and numbers, in reading order; a hit without a title keeps its empty title.
    EXPECT_EQ(ids(book->Search("2011", "EN", "7.5", true)), (QStringList{"7.5", "7.5.1", "7.5.2"}));
    EXPECT_EQ(ids(book->Search("2011", "CZ", QStringLiteral("výstroj"), true)), (QStringList{"8", "8.1", "8.1.5"}));

    // Whole texts, any letter case; the repeated search reads from memory alone.
    const auto hits = book->Search("2011", "EN", "TRANSPORT DOCUMENT", false);
    EXPECT_EQ(ids(hits), (QStringList{"1.1", "3.3", "5.4", "8.1"}));
    // Closing the table shows that the repeated search, in another letter case, is answered from
    // memory.
    odkazy->Close();
    EXPECT_EQ(book->Search("2011", "EN", "transport document", false), hits);
}

TEST_F(ChapterBookTest, SearchEndsWhereTheCallerSaysSo)
{
    int rows = 0;
    // The callback gets the number of rows done so far and ends the search by returning false,
    // here once three rows are done.
    const auto hits = book->Search("2011", "EN", "a", false, [&rows](int done, int) {
        rows = done;
        return done < 3;
    });
    EXPECT_EQ(rows, 3);
    // Only three rows were read, so at most three hits can come back.
    EXPECT_LE(hits.size(), 3u);
}
