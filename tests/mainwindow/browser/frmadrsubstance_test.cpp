/*
 * Tests the substance header panes of the main window. Each fixture test writes a user ADR.ini
 * with last matter 1203 and Czech, builds a TfrmADR over a fresh Tdm, and then drives it through
 * three helpers: choose picks regime and year, show moves the ADR table to an entry, and language
 * switches the language. The checks then read label texts, tooltips, visibility and enabled state.
 * The helpers are called in a fixed order, language then choose then show, because show keys the
 * table on the version at core::Run().RegVersionIndex. The last test builds its own windows to
 * check the base size of the class code font.
 */
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "mainwindow/frmadr.h"
#include "platform/form.h"
#include "velmarfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace mainwindow;

namespace {

class SubstanceHeaderPanes : public ::testing::Test {
protected:
    // The ini is written before the window is built because the constructor reads LastMatter and
    // Language from it.
    void SetUp() override
    {
        folders.prepareRunState();
        folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
        window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        // The last test reads ClassCodeFontSize only after show, so the font base it checks is
        // taken when the window is shown.
        window->show();
    }

    // Regime 0 road, 1 rail; year as in the list.
    void choose(int regime, int year)
    {
        QAction item;
        // The tag packs both choices as regime * 10000 + year, so rail 2011 gives 12011 and road
        // 2009 gives 2009; the action lives only for the call.
        platform::SetTag(&item, regime * 10000 + year);
        window->cbVersionChange(&item);
    }

    void show(const QString& un, const QString& nr = {})
    {
        platform::TTable& adr = dm.taAdr;
        adr.SetKey();
        // The key uses the version number at the run state's RegVersionIndex, so the row found
        // depends on the list selected before.
        adr.FieldByName("VERSION")->SetAsString(QString::number(core::RegVersions[core::Run().RegVersionIndex]));
        adr.FieldByName("CISLO")->SetAsString(un);
        adr.FieldByName("NR")->SetAsString(nr);
        // A failing ASSERT here returns only from this helper and names the UN number and suffix
        // that were not found.
        ASSERT_TRUE(adr.GotoKey()) << un.toStdString() << "/" << nr.toStdString();
        // Fills the panes from the row the key lookup just moved to.
        window->taAdrAfterScroll();
    }

    void language(const QString& code)
    {
        // A code that matches no item leaves the language as it was; every matching item is
        // triggered.
        for (QAction* item : window->languageItems)
            if (item->data().toString() == code)
                item->trigger();
    }

    // Members are destroyed in reverse order, so the window and dm go before the temporary folders
    // they read from.
    VelmarFolders folders;
    core::Tdm dm;
    std::unique_ptr<TfrmADR> window;
};

}  // namespace

TEST_F(SubstanceHeaderPanes, ValuesAndHintsInRoadAndRail)
{
    struct Case {
        int regime;
        int year;
        const char* un;
        const char* values;  // UN | class | classification code | packing group | hazard number box
    };
    // Each entry is checked in both regimes; for class 1 only rail fills the hazard number box.
    const Case cases[] = {
        {0, 2011, "1203", "1203|3|F1|II|33"},   {1, 2011, "1203", "1203|3|F1|II|33"},
        {0, 2009, "1005", "1005|2|2TC||268"},   {1, 2009, "1005", "1005|2|2TC||268"},
        // Class 1: no hazard number on road; rail shows the classification code there.
        {0, 2011, "0081", "0081|1|1.1D||"},     {1, 2011, "0081", "0081|1|1.1D||1.1D"},
        {0, 2009, "0012", "0012|1|1.4S||"},     {1, 2009, "0012", "0012|1|1.4S||1.4S"},
    };
    for (const Case& c : cases) {
        choose(c.regime, c.year);
        show(c.un);
        // Empty labels show as adjacent bars, so "1005|2|2TC||268" means no packing group.
        const QString values = QStringList{window->lblCislo->text(), window->lblTridy->text(),
                                           window->lblKlasKod->text(), window->lblObalSkup->text(),
                                           window->lblKemKod->text()}
                                   .join('|');
        EXPECT_EQ(values, c.values) << c.regime << " " << c.year;
    }

    choose(0, 2011);
    show("1203");
    EXPECT_EQ(window->lblTridy->toolTip(), "Hořlavé kapaliny");
    EXPECT_EQ(window->lblKlasKod->toolTip(), "<b>F1</b> - Hořlavé kapaliny s bodem vzplanutí nejvýše 60 °C");
    EXPECT_EQ(window->lblObalSkup->toolTip(), "Látky středně nebezpečné");
    EXPECT_EQ(window->lblKemKod->toolTip(), "Velmi hořlavá kapalina (bod vzplanutí pod 23 °C)");
    // The class code label must carry the window's own class code font size.
    EXPECT_EQ(window->lblKlasKod->font().pointSize(), window->ClassCodeFontSize());
    const int nameSize = window->edNazev->font().pointSize();
    EXPECT_TRUE(nameSize >= 12 && nameSize <= 14) << nameSize;

    // An entry without class and packing group leaves the hints empty.
    show("1845");
    // Entry 1845 has no class or packing group, and both tooltips must come back empty after 1203
    // had set them.
    EXPECT_EQ(window->lblTridy->toolTip(), "");
    EXPECT_EQ(window->lblObalSkup->toolTip(), "");
}

TEST_F(SubstanceHeaderPanes, Notices)
{
    struct Case {
        int regime;
        const char* language;
        const char* un;
        bool wrongName;
        bool prohibited;
        bool notSubject;
        bool addToNote;
    };
    // Each row gives language, regime and entry for list 2011, then the expected state of the
    // wrong-name mark, the prohibition, the not-subject notice and the consignment-note button;
    // e.g. 1090 shows the wrong-name mark only on road in Czech.
    const Case cases[] = {
        {0, "CZ", "1090", true, false, false, true},
        {1, "CZ", "1090", false, false, false, true},
        {0, "EN", "1090", false, false, false, true},
        {0, "CZ", "1798", false, true, false, false},
        {1, "CZ", "1798", false, true, false, false},
        {0, "CZ", "1845", false, false, true, false},
        {1, "EN", "1845", false, false, true, false},
        {0, "CZ", "1203", false, false, false, true},
    };
    for (const Case& c : cases) {
        // The language is set before the regime so the panes are filled in that language.
        language(c.language);
        choose(c.regime, 2011);
        show(c.un);
        // isVisibleTo compares against the window, so the result is the label's own visibility.
        EXPECT_EQ(window->lblVykricnik->isVisibleTo(window.get()), c.wrongName) << c.un << " " << c.regime;
        EXPECT_EQ(window->lblPrepZak->isVisibleTo(window.get()), c.prohibited) << c.un << " " << c.regime;
        EXPECT_EQ(window->lblNoADR->isVisibleTo(window.get()), c.notSubject) << c.un << " " << c.regime;
        EXPECT_EQ(window->btnPDNL->isEnabled(), c.addToNote) << c.un << " " << c.regime;
    }
    // Name, class and labels stay for a prohibited entry.
    language("CZ");
    choose(0, 2011);
    show("1798");
    EXPECT_EQ(window->edNazev->text(), "LUČAVKA KRÁLOVSKÁ");
    EXPECT_EQ(window->lblTridy->text(), "8");
    EXPECT_EQ(window->lblPrepZak->text(), "Přeprava zakázána");
    // A prohibited entry does not show the wrong-name mark.
    EXPECT_EQ(window->lblVykricnik->isVisibleTo(window.get()), false);
    show("1090");
    EXPECT_FALSE(window->lblVykricnik->toolTip().isEmpty());

    // The notice follows the regime and the language without a regime switch.
    language("EN");
    // The language switch alone renews the notice text; the regime switch then turns ADR into RID.
    EXPECT_EQ(window->lblNoADR->text(), "Not subject to ADR");
    choose(1, 2011);
    EXPECT_EQ(window->lblNoADR->text(), "Not subject to RID");
    // Consignment notes take entries of the newest list only.
    choose(0, 2009);
    show("1203");
    // Entry 1203 enables the button under 2011 (see the cases above) but not under the 2009 list.
    EXPECT_FALSE(window->btnPDNL->isEnabled());
}

TEST_F(SubstanceHeaderPanes, ImdgPane)
{
    choose(0, 2011);
    show("1203");
    EXPECT_EQ(window->lblIMDGTrida->text(), "3");
    EXPECT_EQ(window->lblIMDGVedlNebe->text(), "");
    EXPECT_EQ(window->lblIMDGObalSkup->text(), "II");
    EXPECT_EQ(window->lblIMDGOmez->text(), "1 L");
    EXPECT_EQ(window->lblEMS->text(), "F-E, S-E");
    EXPECT_EQ(window->lblPopis->text(), "Nemísitelný s vodou.");
    EXPECT_EQ(window->GroupBox1->title(), "Námořní přeprava (IMDG)");

    // 3082 fills the IMDG column that is empty for 1203 and has no remark.
    show("3082");
    EXPECT_EQ(window->lblIMDGVedlNebe->text(), "P");
    EXPECT_EQ(window->lblPopis->text(), "");

    // Class 1 entry 0081 leaves every IMDG value empty.
    show("0081");
    for (QLabel* value : {window->lblIMDGTrida, window->lblIMDGVedlNebe, window->lblIMDGObalSkup,
                          window->lblIMDGOmez, window->lblEMS})
        EXPECT_EQ(value->text(), "") << value->objectName().toStdString();

    // Slovak reads the Czech remarks.
    language("SK");
    show("1090");
    EXPECT_EQ(window->lblPopis->text(), "Bezbarvá těkavá kapalina. Mísitelná s vodou.");
    language("EN");
    EXPECT_EQ(window->lblPopis->text(), "Colourless, volatile liquid. Miscible with water.");
    // Captions as well as remarks follow the language.
    EXPECT_EQ(window->Label9->text(), "Class");
}

TEST_F(SubstanceHeaderPanes, LookUpButtons)
{
    struct Case {
        int regime;
        int year;
        const char* language;
        const char* un;
        const char* nr;
        QStringList agreements;
        bool synonyms;
        bool assignmentList;
    };
    // Fields are regime, year, language, entry, suffix, expected agreement ids and the two flags;
    // e.g. 1202 with suffix 1 lists M221 and M222 in German but only M221 in Czech.
    const Case cases[] = {
        {0, 2011, "CZ", "1202", "", {"M221"}, true, true},
        // A row of its own suffix joins the ones for every suffix, where a state of the language signed it.
        {0, 2011, "DE", "1202", "1", {"M221", "M222"}, true, true},
        {0, 2011, "CZ", "1202", "1", {"M221"}, true, true},
        {0, 2009, "EN", "1202", "", {}, true, true},
        {0, 2011, "CZ", "1203", "", {}, true, false},
        {1, 2011, "CZ", "1203", "", {"M230"}, true, false},
        {0, 2009, "CZ", "1090", "", {}, true, true},
        {0, 2011, "CZ", "0081", "", {}, false, false},
    };
    for (const Case& c : cases) {
        language(c.language);
        choose(c.regime, c.year);
        show(c.un, c.nr);
        const std::string at = std::string(c.un) + "/" + c.nr + " " + c.language;
        EXPECT_EQ(window->AgreementIds, c.agreements) << at;
        EXPECT_EQ(window->HasSynonyms, c.synonyms) << at;
        EXPECT_EQ(window->InAssignmentList, c.assignmentList) << at;
        // Every case, even one with no agreements or synonyms, has a guide id.
        EXPECT_FALSE(window->GuideId.isEmpty()) << at;
        // Their views are not built yet.
        for (QToolButton* button : {window->btnMD2, window->btnSynonyma, window->btnAssList, window->btnErg2})
            EXPECT_FALSE(button->isEnabled()) << at << " " << button->objectName().toStdString();
    }

    language("CZ");
    choose(0, 2011);
    show("1203");
    // The guide button's tooltip ends with the same id.
    EXPECT_EQ(window->GuideId, "128");
    EXPECT_TRUE(window->btnErg2->toolTip().endsWith(" - 128")) << window->btnErg2->toolTip().toStdString();
    EXPECT_FALSE(window->btnErg2->icon().isNull());
    EXPECT_EQ(window->btnSynonyma->text(), "Synonyma");
    EXPECT_EQ(window->btnMD2->text(), "Mnohostranné\r\ndohody");
}

TEST_F(SubstanceHeaderPanes, RadioactiveLabelAndRailNames)
{
    choose(0, 2011);
    show("2915");
    // The radioactive entry 2915 shows lbl7X in place of the first danger label; 1203 reverses
    // both.
    EXPECT_TRUE(window->lbl7X->isVisibleTo(window.get()));
    EXPECT_FALSE(window->dangerLabels[0]->isVisibleTo(window.get()));
    EXPECT_TRUE(window->lbl7X->text().contains("<a href=\"5.1.5.3.4\">5.1.5.3.4</a>"));
    show("1203");
    EXPECT_FALSE(window->lbl7X->isVisibleTo(window.get()));
    EXPECT_TRUE(window->dangerLabels[0]->isVisibleTo(window.get()));

    // The rail list has no name of its own for a road-only entry: the Czech one stands in.
    choose(1, 2011);
    // Flag button 5 selects the rail list as the name language, which the assertion confirms
    // before names are read.
    window->flagButtons[5]->click();
    ASSERT_EQ(core::Run().NameLanguage, "RID");
    show("1202", "2");
    EXPECT_EQ(window->edNazev->text(), "PLYNOVÝ OLEJ nebo NAFTA MOTOROVÁ nebo TOPNÝ OLEJ, LEHKÝ "
                                       "(bod vzplanutí vyšší než 60 °C, nejvýše 100 °C)");
    show("1203");
    EXPECT_EQ(window->edNazev->text(), "BENZIN MOTOROVÝ nebo BENZIN nebo PETROL");
    // Flag button 1 switches the shown name to English without moving to another entry.
    window->flagButtons[1]->click();
    EXPECT_EQ(window->edNazev->text(), "MOTOR SPIRIT or GASOLINE or PETROL");
}

// Builds two windows with their own TRunState each, one with the class code label shrunk by 8
// points before show. The base read after show must be the same, so a size set before show does
// not become the base.
TEST(SubstanceHeaderFont, ShrunkCodeBeforeActivationIsNoBase)
{
    VelmarFolders folders;
    const auto activatedBase = [&](bool shrunkBefore) {
        core::TRunState run;
        // The scope makes run the state that core::Run() returns while the window lives, so the
        // two calls share nothing but the folders.
        core::TRunStateScope scope(run);
        folders.prepareRunState();
        // The shared folders get their user ini rewritten on each call, so both windows start from
        // the same settings.
        folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
        core::Tdm dm;
        TfrmADR window(run, dm, StartVelmar(run, dm, {}));
        if (shrunkBefore) {
            QFont font = window.lblKlasKod->font();
            font.setPointSize(window.ClassCodeFontSize() - 8);
            window.lblKlasKod->setFont(font);
        }
        window.show();
        return window.ClassCodeFontSize();
    };
    EXPECT_EQ(activatedBase(true), activatedBase(false));
}
