/*
 * Tests ReadSubstanceLabels, which turns the current ADR row into label text, picture slots,
 * overlays and water hazard data. The fixture opens a Czech window and takes its Navigator.
 * labelsOf moves to a UN number through the navigator and then reads the labels from the same Tdm.
 * pictures lists the picture name of each slot. The tests cover entries in the newest list, the
 * older 2009 list set through the run state and a table filter, and regimes 1 and 2.
 */
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/frmadr.h"
#include "mainwindow/substancelabels.h"
#include "mainwindow/substancenavigator.h"
#include "velmarfixture.h"

#include "tests/support/testutil.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class SubstanceLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.prepareRunState();
        folders.writeUserIni("[Lang]\nLanguage=CZ\n");
        window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window->show();
        navigator = window->Navigator;
    }

    TSubstanceLabels labelsOf(int un)
    {
        navigator->WMGotoSubstance(un, -1);
        // The translator returns each key unchanged, so captions come back as keys such as
        // "S77ADRHint".
        return ReadSubstanceLabels(dm, images, [](const QString& key) { return key; });
    }

    QStringList pictures(const TSubstanceLabels& labels)
    {
        QStringList out;
        for (const TLabelSlot& place : labels.row.places)
            out << place.picture;
        return out;
    }

    const QString images = testutil::sourcePath("data/images/");
    VelmarFolders folders;
    core::Tdm dm;
    std::unique_ptr<TfrmADR> window;
    TSubstanceNavigator* navigator = nullptr;
};

}  // namespace

TEST_F(SubstanceLabels, EntriesOfTheSampleInRoadAndRail)
{
    const TSubstanceLabels marine = labelsOf(3082);
    EXPECT_TRUE(marine.water.environmentHazard);
    EXPECT_EQ(marine.labelsText, "9+77");
    // The row always has five slots; unused ones have an empty picture.
    EXPECT_EQ(pictures(marine), (QStringList{"z9.gif", "z77.gif", "", "", ""}));
    EXPECT_EQ(marine.row.places[1].paragraph, "2.2.9.1.10");

    // Phrase 50 of the chemical data makes ammonia hazardous to the environment.
    const TSubstanceLabels ammonia = labelsOf(1005);
    EXPECT_EQ(ammonia.labelsText, "2.3+8+77");
    EXPECT_TRUE(ammonia.water.environmentHazard);

    const TSubstanceLabels acetone = labelsOf(1090);
    EXPECT_EQ(acetone.water, (TWaterHazard{false, true, "WGK1", "SB19WGK"}));
    EXPECT_EQ(acetone.row.places[1].caption, "S77ADRHint");
    EXPECT_TRUE(acetone.row.places[1].warningCaption);

    const TSubstanceLabels peroxide = labelsOf(3101);
    EXPECT_EQ(pictures(peroxide), (QStringList{"z52_new.gif", "z1.gif", "", "", ""}));
    EXPECT_EQ(peroxide.row.places[0].code, "5.2+1");

    const TSubstanceLabels explosive = labelsOf(81);
    EXPECT_EQ(explosive.row.places[0].overlay.text, "1.1D");
    EXPECT_EQ(labelsOf(12).row.places[0].overlay.text, "S");
    EXPECT_EQ(labelsOf(1845).labelList, QStringList{});

    // The older list needs both the version index and a table filter on VERSION=2009 before the
    // navigator searches.
    core::Run().RegVersionIndex = 3;
    dm.taAdr.SetFilter("VERSION=2009");
    const TSubstanceLabels old = labelsOf(3101);
    EXPECT_EQ(pictures(old), (QStringList{"z52.gif", "z52_new.gif", "z1.gif", "", ""}));
    EXPECT_EQ(old.row.places[0].caption, "SBZ52old");

    // Slots 0 and 2 of the three-picture row get pixmaps, and slot 3 stays without one.
    ShowLabelPictures(old.row, window->dangerLabels, images);
    EXPECT_FALSE(window->dangerLabels[0]->pixmap().isNull());
    EXPECT_FALSE(window->dangerLabels[2]->pixmap().isNull());
    EXPECT_TRUE(window->dangerLabels[3]->pixmap().isNull());
}

TEST_F(SubstanceLabels, RegimesWithoutALabelColumnOfTheirOwn)
{
    // Regimes 1 and 2 are both expected to give label text that starts with 2.3+5.1+8 for entry
    // 1017.
    for (std::uint8_t regime : {1, 2}) {
        core::Run().RegulationSetIndex = regime;
        const TSubstanceLabels labels = labelsOf(1017);
        EXPECT_TRUE(labels.labelsText.startsWith("2.3+5.1+8")) << labels.labelsText.toStdString();
    }
    // Regime 0 is restored once the loop ends.
    core::Run().RegulationSetIndex = 0;
}
