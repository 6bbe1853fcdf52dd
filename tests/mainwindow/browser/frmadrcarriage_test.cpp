/*
 * Opens the main window on a few entries and checks the carriage panes: the ticks of the carriage
 * forms, the packing buttons, the tank and vehicle codes, the quantity limits, the tunnel code and
 * the hazard plate. open writes a user ini that names the entry and the CZ language, then builds
 * and shows the window, and the checks read its widgets directly. Clicking btnRID switches to
 * rail, and showYear changes the year through cbVersionChange, so every check after those calls
 * sees the panes refilled. The fixture's folders and data module serve every window that a test
 * opens.
 */
#include "mainwindow/frmadr.h"

#include "controls/littlecheckbox.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "platform/form.h"
#include "velmarfixture.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

// A button's caption as the LANG table gives it; a caption too wide for its button shows on two lines.
QString caption(const QToolButton* button)
{
    return button->text().replace('\n', ' ');
}

class CarriagePanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so every window built by open starts from the prepared folders.
        folders.prepareRunState();
    }

    std::unique_ptr<TfrmADR> open(const QString& un)
    {
        // LastMatter picks the entry that the window opens on, which the lblCislo asserts confirm.
        // The whole ini is rewritten on each call, before the window is built.
        folders.writeUserIni(QStringLiteral("[main]\nLastMatter=%1\n[Lang]\nLanguage=CZ\n").arg(un));
        auto window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window->show();
        return window;
    }

    // Switches through the year menu's choice: regime * 10000 + year.
    static void showYear(TfrmADR& window, int regime, int year)
    {
        QObject item;
        // The tag packs regime and year into one number: regime 0 with year 2009 gives 2009, and
        // regime 1 with year 2011 would give 12011.
        platform::SetTag(&item, regime * 10000 + year);
        window.cbVersionChange(&item);
    }

    // Ticks of cbKus, cbVolne, cbCist, cbPremCist, cbBat; a ticked box is enabled, a clear one not.
    static QString forms(const TfrmADR& window)
    {
        QString out;
        for (controls::TLittleCheckBox* box : window.carriageForms) {
            // Being ticked and being enabled must agree box by box. A mismatch fails with the
            // box's name, but the string is still built.
            EXPECT_EQ(box->Checked(), box->isEnabled()) << box->objectName().toStdString();
            // There is one character per box, in the order of carriageForms, so "10110" means the
            // first, third and fourth boxes are ticked.
            out += box->Checked() ? '1' : '0';
        }
        return out;
    }

    // Not hidden by the fill; the tab pages themselves show one at a time.
    static bool shown(const QWidget* widget)
    {
        // isHidden reflects only an explicit hide, so a button on a tab page that is not in front
        // still counts as shown.
        return !widget->isHidden();
    }

    // The value a button shows in its framed box.
    static QString glyph(const QToolButton* button)
    {
        // The framed value is kept in accessibleDescription, apart from the caption in text(), so
        // both can be checked separately.
        return button->accessibleDescription();
    }

    // Counts pixels whose HSL lightness is below 100 of 255, with both edges included. QRect(10,
    // 4, 30, 11) has right 39 and bottom 14, so it scans columns 10 to 39 and rows 4 to 14.
    static int darkPixels(const QImage& image, const QRect& area)
    {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return dark;
    }

    VelmarFolders folders;
    core::Tdm dm;
};

}  // namespace

TEST_F(CarriagePanes, PetrolOnRoadThenRailAndTheOlderYear)
{
    // UN 1203 on road in the default year, then on rail, then in 2009.
    auto window = open("1203");
    TfrmADR& w = *window;
    ASSERT_EQ(w.lblCislo->text(), "1203");
    EXPECT_EQ(forms(w), "10110");
    EXPECT_EQ(w.carriageForms[0]->Caption(), "Kusy");
    EXPECT_EQ(w.ProvisionCodes.lqCodes, QStringList{"1 L"});

    // The empty fourth row expects a blank caption and glyph, since this entry fills only three
    // packing buttons.
    const char* packing[][2] = {
        {"Obaly a nádoby", "P001"}, {"Velké nádoby pro volně ložené látky (IBC)", "IBC02"},
        {"Obaly z tenkého plechu", "R001"}, {"", ""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(caption(w.packingButtons[i]), packing[i][0]) << i;
        EXPECT_EQ(glyph(w.packingButtons[i]), packing[i][1]) << i;
        // Only the first three buttons are enabled.
        EXPECT_EQ(w.packingButtons[i]->isEnabled(), i < 3) << i;
    }

    EXPECT_EQ(glyph(w.btnTPCV), "FL");
    EXPECT_TRUE(w.btnTPCV->isEnabled());
    EXPECT_TRUE(w.btnTPCV->toolTip().startsWith("FL: vozidlo")) << w.btnTPCV->toolTip().toStdString();
    EXPECT_TRUE(w.btnTPCV->toolTip().contains("\nv cisternách"));
    EXPECT_EQ(glyph(w.btnKC1), "LGBF");
    EXPECT_FALSE(w.btnKC1->toolTip().isEmpty());
    EXPECT_TRUE(w.btnKC1->isEnabled());
    EXPECT_FALSE(w.btnKC2->isEnabled());
    EXPECT_EQ(glyph(w.btnPPPC), "T4");

    EXPECT_EQ(glyph(w.btnPodMno), "333");
    EXPECT_TRUE(w.btnPodMno->toolTip().startsWith("<b>Nejvyšší celkové množství na dopravní jednotku (ADR 1.1.3.6)</b>"))
        << w.btnPodMno->toolTip().toStdString();
    EXPECT_EQ(caption(w.btnPodMno), "Podlimitní množství");
    EXPECT_EQ(glyph(w.btnOmezMnoz), "1 L");
    EXPECT_EQ(glyph(w.btnVynMno), "E2");
    EXPECT_TRUE(w.btnVynMno->toolTip().contains("<b>30</b>"));
    EXPECT_EQ(glyph(w.btnDNV), "10000 kg");
    EXPECT_EQ(caption(w.btnDNV), "Dozor nad vozidly");

    EXPECT_EQ(glyph(w.btnTunnel), "(D/E)");
    EXPECT_TRUE(shown(w.btnTunnel) && w.btnTunnel->isEnabled());
    EXPECT_TRUE(w.btnTunnel->toolTip().startsWith("Přeprava v cisternách")) << w.btnTunnel->toolTip().toStdString();
    EXPECT_FALSE(shown(w.btnEXII));
    EXPECT_FALSE(shown(w.btnEXIII));
    EXPECT_TRUE(shown(w.btnVybava) && w.btnVybava->isEnabled());
    EXPECT_TRUE(w.btnNVMZSN->isEnabled());
    EXPECT_FALSE(w.btnZkusTlak->isEnabled());
    // The plate is 50 by 34, orange at (4, 8). The upper rectangle holds the hazard number and the
    // lower one the UN number, and both must contain dark pixels.
    EXPECT_EQ(w.HazardPlateBitmap.size(), QSize(50, 34));
    EXPECT_EQ(w.HazardPlateBitmap.pixelColor(4, 8), QColor(255, 128, 0));
    EXPECT_GT(darkPixels(w.HazardPlateBitmap, QRect(10, 4, 30, 11)), 0);
    EXPECT_GT(darkPixels(w.HazardPlateBitmap, QRect(10, 20, 30, 11)), 0);

    // Rail keeps the same forms, hides the road-only buttons and rewords the quantity hint to
    // count per wagon.
    w.btnRID->click();
    EXPECT_EQ(forms(w), "10110");
    EXPECT_FALSE(shown(w.btnTPCV));
    EXPECT_FALSE(shown(w.btnTunnel));
    EXPECT_FALSE(shown(w.btnVybava));
    EXPECT_TRUE(w.btnPodMno->toolTip().startsWith("<b>Nejvyšší celkové množství na vůz")) << w.btnPodMno->toolTip().toStdString();
    EXPECT_EQ(caption(w.btnPodMno), "Podlimitní množství");

    // Regime 0 brings the road panes back, as btnTPCV shows again, and the 2009 table replaces 1 L
    // with LQ4 both in ProvisionCodes and on the button.
    showYear(w, 0, 2009);
    ASSERT_EQ(w.lblCislo->text(), "1203");
    EXPECT_EQ(w.ProvisionCodes.lqCodes, QStringList{"LQ4"});
    EXPECT_EQ(glyph(w.btnOmezMnoz), "LQ4");
    EXPECT_TRUE(w.btnVynMno->isEnabled());
    EXPECT_TRUE(shown(w.btnTPCV));
    w.close();
}

TEST_F(CarriagePanes, ExplosivesGasesRadioactiveAndProhibited)
{
    {
        // An explosive shows only the first form ticked, no tank code, and the EX vehicle buttons,
        // which rail then hides.
        auto window = open("0081");
        TfrmADR& w = *window;
        ASSERT_EQ(w.lblCislo->text(), "0081");
        EXPECT_EQ(glyph(w.btnPodMno), "50");
        EXPECT_EQ(glyph(w.btnDNV), "50 kg");
        // Explosives carry no hazard number on the plate, only the UN number.
        EXPECT_EQ(darkPixels(w.HazardPlateBitmap, QRect(10, 4, 30, 11)), 0);
        EXPECT_GT(darkPixels(w.HazardPlateBitmap, QRect(10, 20, 30, 11)), 0);
        EXPECT_TRUE(shown(w.btnEXII));
        EXPECT_EQ(glyph(w.btnEXIII), "EX/III");
        EXPECT_EQ(caption(w.btnEXIII), "Typ vozidla");
        EXPECT_FALSE(w.btnTPCV->isEnabled());
        EXPECT_EQ(forms(w), "10000");
        w.btnRID->click();
        EXPECT_FALSE(shown(w.btnEXII));
    }
    {
        // A gas on rail keeps its forms. Its loading codes change from CV to CW with the same
        // numbers, and its operation codes are empty.
        auto window = open("1005");
        TfrmADR& w = *window;
        ASSERT_EQ(w.lblCislo->text(), "1005");
        EXPECT_EQ(forms(w), "10111");
        EXPECT_EQ(glyph(w.btnPodMno), "50");
        EXPECT_EQ(glyph(w.btnTPCV), "AT");
        EXPECT_TRUE(w.btnZkusTlak->isEnabled());
        const TProvisionCodes& road = w.ProvisionCodes;
        EXPECT_EQ(road.tanks, QStringList{"PxBN(M)"});
        EXPECT_EQ(road.portableTanks, QStringList{"T50"});
        EXPECT_EQ(road.transportCategory, "1");
        EXPECT_EQ(road.tunnelCode, "(C/D)");
        EXPECT_EQ(road.hazardNumber, "268");
        EXPECT_EQ(road.loading, (QStringList{"CV9", "CV10", "CV36"}));
        w.btnRID->click();
        EXPECT_EQ(w.ProvisionCodes.loading, (QStringList{"CW9", "CW10", "CW36"}));
        EXPECT_EQ(w.ProvisionCodes.operation, QStringList{});
        EXPECT_EQ(forms(w), "10111");
        EXPECT_TRUE(w.btnZkusTlak->isEnabled());
    }
    {
        // For this entry the first packing button names a section instead of an instruction, and
        // its help keyword is that same section.
        auto window = open("2915");
        TfrmADR& w = *window;
        ASSERT_EQ(w.lblCislo->text(), "2915");
        EXPECT_EQ(caption(w.packingButtons[0]), "Viz");
        EXPECT_EQ(glyph(w.packingButtons[0]), "2.2.7");
        EXPECT_EQ(platform::HelpKeyword(w.packingButtons[0]), "2.2.7");
        EXPECT_EQ(glyph(w.packingButtons[1]), "4.1.9");
        EXPECT_TRUE(w.packingButtons[1]->isEnabled());
        EXPECT_FALSE(w.packingButtons[2]->isEnabled());
        EXPECT_EQ(forms(w), "00000");
    }
    {
        // A prohibited entry clears every form and disables each listed command.
        // CarriageProhibited stays set after the switch to rail.
        auto window = open("1798");
        TfrmADR& w = *window;
        ASSERT_EQ(w.lblCislo->text(), "1798");
        ASSERT_TRUE(w.CarriageProhibited);
        EXPECT_EQ(forms(w), "00000");
        for (QToolButton* button : {w.btnPodMno, w.btnOmezMnoz, w.btnKC1, w.btnPPPC, w.btnTunnel, w.btnVybava,
                                    w.btnNVMVU, w.btnNVMZSN, w.packingButtons[0]})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_FALSE(shown(w.btnEXII));
        w.btnRID->click();
        EXPECT_TRUE(w.CarriageProhibited);
        EXPECT_FALSE(w.btnNVMVU->isEnabled());
    }
}
