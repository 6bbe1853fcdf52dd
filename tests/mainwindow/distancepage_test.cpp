/*
 * These tests check the safe-distance data of an entry and how it is shown. ReadSafeDistances
 * reads up to six values from dist.dbf. BuildDistancePage turns them into HTML with texts from
 * LANG and ODKAZY and the fixture's cipher. DrawDistancePicture writes the values onto the
 * distance picture. The fixture sets the cipher key and opens and indexes the tables before each
 * test.
 */
#include "core/cipher.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/runstate.h"
#include "mainwindow/distancepage.h"
#include "platform/db/ttable.h"

#include "tests/support/sampledb.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class SafeDistances : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key must be set before BuildDistancePage is given m_cipher.
        m_cipher.InitKey(core::DefaultDataPassPhrase());
        m_dist = testutil::openSampleTable("dist.dbf");
        m_dist->SetIndexName("UN");
        m_lang = testutil::openSampleTable("LANG.dbf");
        m_lang->SetIndexName("NAME");
        // ODKAZY is opened without an index being set.
        m_odkazy = testutil::openSampleTable("ODKAZY.DBF");
    }

    core::TCipherManager m_cipher;
    std::unique_ptr<platform::TTable> m_dist;
    std::unique_ptr<platform::TTable> m_lang;
    std::unique_ptr<platform::TTable> m_odkazy;
};

}  // namespace

TEST_F(SafeDistances, TableAndExplanation)
{
    const TSafeDistances chlorine = ReadSafeDistances(*m_dist, "2011", "1017");
    ASSERT_TRUE(chlorine.found);
    // Six slots; 1017 fills the first three and leaves the rest empty.
    EXPECT_EQ(chlorine.values, (std::array<QString, 6>{"60", "0.4", "1.6", "", "", ""}));

    // The page reads these run-wide settings, so they are set before it is built.
    core::Run().RegVersionIndex = 4;
    core::Run().RegulationSetIndex = 0;
    const QString page = BuildDistancePage(chlorine, "/data/bv3_en.png", *m_lang, "EN", *m_odkazy, m_cipher);
    EXPECT_TRUE(page.contains("<td align=\"center\">60</td><td align=\"center\">0.4</td><td align=\"center\">1.6</td>"));
    EXPECT_TRUE(page.contains("Small spills<br><small>(from a small package"));
    EXPECT_TRUE(page.contains("<img src=\"/data/bv3_en.png\">"));
    EXPECT_TRUE(page.contains("<p align=\"justify\">\n<h3>Initial isolation and protective action distances</h3>"));
    // Exactly one <body>, so the added texts do not nest a second document.
    EXPECT_EQ(page.count("<body>"), 1);

    const TSafeDistances none = ReadSafeDistances(*m_dist, "2011", "1203");
    EXPECT_FALSE(none.found);
    // An entry not found fills all six value cells with the same Czech word.
    EXPECT_EQ(BuildDistancePage(none, {}, *m_lang, "CZ", *m_odkazy, m_cipher).count(">neuvedeno<"), 6);
}

TEST_F(SafeDistances, PictureWithTheValues)
{
    const QString images = testutil::sourcePath("data/images/");
    const TSafeDistances ammonia = ReadSafeDistances(*m_dist, "2009", "1005");
    const QImage with = DrawDistancePicture(images, "_en", ammonia, *m_lang, "EN", 1);
    const QImage without = DrawDistancePicture(images, "_en", {}, *m_lang, "EN", 1);
    const QImage plain(images + "bv3_en.gif");
    // The drawn picture keeps the size of the plain picture. It differs from both the plain
    // picture and a picture drawn without values, so the values were drawn.
    ASSERT_EQ(with.size(), plain.size());
    EXPECT_NE(with, plain.convertToFormat(QImage::Format_ARGB32));
    EXPECT_NE(with, without);
    // With the unknown suffix "_xx", the call throws std::runtime_error.
    EXPECT_THROW(DrawDistancePicture(images, "_xx", ammonia, *m_lang, "EN", 1), std::runtime_error);
}
