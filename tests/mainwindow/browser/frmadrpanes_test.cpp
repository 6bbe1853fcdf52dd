/*
 * Checks which provision buttons are enabled on road and on rail, and what the water-hazard pane
 * and the mark caption show, for a few entries in Czech. Each case writes an ini naming its entry
 * and builds a fresh window. states encodes the enabled state of ten buttons, in a fixed order, as
 * a string of 0 and 1, so one comparison covers all of them.
 */
#include "mainwindow/frmadr.h"

#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "tests/support/testutil.h"
#include "velmarfixture.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class SubstancePanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.prepareRunState();
    }

    // Enabled states in the order ZvlUst ZUPPK ZUPLVL NVMZU ZUPP DNV ZUPB UOSB
    // ZUPC ZUPPC.
    static QString states(const TfrmADR& window)
    {
        QString out;
        for (QToolButton* button :
             {window.btnZvlUst, window.btnZUPPK, window.btnZUPLVL, window.btnNVMZU, window.btnZUPP, window.btnDNV,
              window.btnZUPB, window.btnUOSB, window.btnZUPC, window.btnZUPPC})
            out += button->isEnabled() ? '1' : '0';
        return out;
    }

    VelmarFolders folders;
    core::Tdm dm;
};

}  // namespace

TEST_F(SubstancePanes, ProvisionButtonsForRoadAndRail)
{
    struct Case {
        const char* un;
        QString road;
        QString roadSupervision;
        QString rail;
    };
    // For both entries the rail string differs from the road one only in the fifth and sixth
    // characters. These are ZUPP and DNV, which rail disables: "1000111101" becomes "1000001101".
    const Case cases[] = {
        {"1203", "1000111101", "10000 kg", "1000001101"},
        {"1005", "1001110100", "100 kg", "1001000100"},
    };
    for (const Case& c : cases) {
        folders.writeUserIni(QStringLiteral("[main]\nLastMatter=%1\n[Lang]\nLanguage=CZ\n").arg(c.un));
        // Each case starts from regime 0, because the case before it ended after switching to
        // rail.
        core::Run().RegulationSetIndex = 0;
        TfrmADR window(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window.show();
        ASSERT_EQ(window.lblCislo->text(), c.un);
        EXPECT_EQ(states(window).toStdString(), c.road.toStdString()) << c.un;
        EXPECT_EQ(window.btnDNV->text(), "Dozor nad vozidly") << c.un;
        // The threshold is the framed value beside the caption.
        EXPECT_EQ(window.btnDNV->accessibleDescription(), c.roadSupervision) << c.un;
        EXPECT_EQ(window.btnZUPP->text(), "Provoz vozidla");
        EXPECT_EQ(window.btnZvlUst->text(), "Zvláštní ustanovení");

        window.btnRID->click();
        EXPECT_EQ(states(window).toStdString(), c.rail.toStdString()) << c.un;
        EXPECT_EQ(window.btnDNV->text(), "Dozor nad vozidly") << c.un;
        EXPECT_EQ(window.btnZUPP->text(), "Provoz vozu");
        window.close();
    }
}

TEST_F(SubstancePanes, WaterHazardPaneAndLabelCaptions)
{
    struct Case {
        const char* un;
        QString wgk;
        bool mark;
        QString hint;           // start of the pane's hint
        QString markCaption;    // caption under the mark, slot 1
        bool red;
    };
    const QString notice = "Značka pro látky ohrožující životní prostředí - jen podle 5.2.1.8 ADR";
    const Case cases[] = {
        // Petrol is hazardous to the environment by its UN number: the mark needs no notice.
        {"1203", "WGK3", true, "Třída ohrožení vod (WGK) podle německých předpisů:\r\n1 - mírně", "", false},
        // Acetone only by its water-hazard class: the mark says it is shown by choice.
        {"1090", "WGK1", true, "Třída ohrožení vod (WGK)", notice, true},
        {"0081", "", false, "Třída ohrožení vod není známa.", "", false},
    };
    for (const Case& c : cases) {
        folders.writeUserIni(QStringLiteral("[main]\nLastMatter=%1\n[Lang]\nLanguage=CZ\n").arg(c.un));
        TfrmADR window(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window.show();
        // The pictures beside the built programs.
        core::Run().ProgramDir = QDir(testutil::binPath(".")).absolutePath() + "/";
        window.taAdrAfterScroll();
        ASSERT_EQ(window.lblCislo->text(), c.un);
        EXPECT_EQ(window.lblWGK->text(), c.wgk) << c.un;
        // A mark is present exactly when the pixmap is not null.
        EXPECT_EQ(!window.imgWGK->pixmap().isNull(), c.mark) << c.un;
        EXPECT_TRUE(window.gbB19->toolTip().startsWith(c.hint)) << window.gbB19->toolTip().toStdString();
        if (c.mark) {
            QLabel* caption = window.labelCaptions[1];
            EXPECT_TRUE(caption->isVisibleTo(&window)) << c.un;
            EXPECT_EQ(caption->text(), c.markCaption) << c.un;
            EXPECT_EQ(caption->toolTip(), c.markCaption) << c.un;
            EXPECT_EQ(caption->styleSheet().contains("red"), c.red) << c.un;
        }
        core::Run().ProgramDir = folders.programDir();
        window.close();
    }
}
