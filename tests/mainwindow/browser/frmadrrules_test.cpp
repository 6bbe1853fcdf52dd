// What the main window offers by regime, year and language, what it does where its data or its
// companions are missing, and where the search box and a year switch land.
#include "mainwindow/frmadr.h"

#include "controls/acombobox.h"
#include "controls/helpwindow.h"
#include "controls/htmlhelp.h"
#include "core/companionmessages.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "mainwindow/substancenavigator.h"
#include "platform/messagebox.h"
#include "velmarfixture.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class MainWindowRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.prepareRunState();
        folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
    }

    std::unique_ptr<TfrmADR> start()
    {
        auto window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window->show();
        return window;
    }

    static void switchTo(TfrmADR& window, int tag)
    {
        QAction choice;
        platform::SetTag(&choice, tag);
        window.cbVersionChange(&choice);
    }

    VelmarFolders folders;
    core::Tdm dm;
};

}  // namespace

TEST_F(MainWindowRules, NoteCommandsAndPanesFollowRegimeYearAndLanguage)
{
    const struct {
        int languageItem;  // of the language menu: CZ, EN, DE, SK, PL
        int tag;           // regime * 10000 + year
        bool road, notesEnabled;
        const char* waterTitle;
        bool imdgRemarks;
    } cases[] = {
        {0, 2011, true, true, "B19", true},      {0, 2009, true, false, "B19", true},
        {0, 12011, false, true, "B19", true},    {0, 22011, false, true, "B19", true},
        {3, 2011, true, true, "B22", true},      {4, 2011, true, true, "B19", false},
        {4, 12009, false, false, "B19", false},
    };
    // One window runs through all the cases in order, so each case's language and year are applied
    // on top of the previous one.
    auto window = start();
    for (const auto& c : cases) {
        window->languageItems[c.languageItem]->trigger();
        switchTo(*window, c.tag);
        const std::string at = std::to_string(c.languageItem) + "/" + std::to_string(c.tag);
        EXPECT_EQ(window->miNL->menuAction()->isVisible(), c.road) << at;
        EXPECT_EQ(window->miNL->isEnabled(), c.notesEnabled) << at;
        // Check lists: road only; a new one in the Czech, German and Slovak interface.
        EXPECT_EQ(window->miKontrola->menuAction()->isVisible(), c.road) << at;
        EXPECT_EQ(window->Seznam1->isEnabled(), c.languageItem == 0 || c.languageItem == 2 || c.languageItem == 3) << at;
        // These three controls are visible only on road.
        for (QWidget* control : std::initializer_list<QWidget*>{window->btnPDNL, window->gbB19, window->btnDNV})
            EXPECT_EQ(control->isVisibleTo(window.get()), c.road) << at << " " << control->objectName().toStdString();
        if (c.road) {
            EXPECT_EQ(window->btnPDNL->isEnabled(), c.notesEnabled) << at;
        }
        EXPECT_EQ(window->gbB19->title(), c.waterTitle) << at;
        EXPECT_EQ(window->lblPopis->isVisibleTo(window.get()), c.imdgRemarks) << at;
        // On rail the label row takes the room of the hidden water-hazard group, and no more.
        const bool rail = c.tag / 10000 == 1;
        // On rail the label group's right edge passes the water group's left edge, but never its
        // right edge.
        EXPECT_EQ(window->GroupBox2->geometry().right() > window->gbB19->x(), rail) << at;
        EXPECT_LE(window->GroupBox2->geometry().right(), window->gbB19->geometry().right()) << at;
    }
}

TEST_F(MainWindowRules, AYearWithoutEntriesSaysSoAndTheWayBackLandsOnTheEntryShown)
{
    auto window = start();
    ASSERT_EQ(window->lblCislo->text(), "1203");
    // Year 2005 has no entry, so the name field empties and its placeholder reports that nothing
    // was found.
    switchTo(*window, 2005);
    EXPECT_TRUE(window->edNazev->text().isEmpty());
    EXPECT_EQ(window->edNazev->placeholderText(), "Látka nebyla nalezena.");
    // Clicking btnADR lands on 1203 again and clears the placeholder.
    window->btnADR->click();
    EXPECT_EQ(window->lblCislo->text(), "1203");
    EXPECT_TRUE(window->edNazev->placeholderText().isEmpty());
}

TEST_F(MainWindowRules, TheSearchBoxNamesTheEntryThatHistoryAndBookmarksShow)
{
    auto window = start();
    TSubstanceNavigator& navigator = *window->Navigator;
    navigator.WMGotoSubstance(1005, -1);
    // Sets bookmark 2 on 1005, and must report success.
    ASSERT_TRUE(navigator.miZal0Click(2));
    navigator.WMGotoSubstance(1090, -1);
    // The box is set by hand, so the back step has to overwrite it.
    window->cbText->SetText("1090");
    navigator.btnZpetClick();
    EXPECT_EQ(window->lblCislo->text(), "1005");
    EXPECT_EQ(window->cbText->Text(), "1005");
    navigator.btnVpredClick();
    EXPECT_EQ(window->cbText->Text(), "1090");
    // Going to the bookmark also puts its entry's number into the search box.
    navigator.miZalGo0Click(2);
    EXPECT_EQ(window->lblCislo->text(), "1005");
    EXPECT_EQ(window->cbText->Text(), "1005");
}

TEST_F(MainWindowRules, TextsFollowTheLanguageAtOnce)
{
    auto window = start();
    // The yes and no captions, the button texts and the help window owned by HtmlHelp1 all change
    // with the language item, without a restart.
    EXPECT_EQ(core::Run().YesCaption, "Ano");
    window->languageItems[2]->trigger();  // German
    EXPECT_EQ(core::Run().YesCaption, "Ja");
    EXPECT_EQ(core::Run().NoCaption, "Nein");
    EXPECT_TRUE(window->btnZUPP->text().startsWith("Betrieb der Fahrzeuge")) << window->btnZUPP->text().toStdString();
    controls::THelpWindow* help = window->HtmlHelp1->HelpWindow();
    EXPECT_EQ(help->windowTitle(), "Hilfe");
    EXPECT_EQ(help->findChild<QPushButton*>("btnContents")->text(), "Inhalt");
    window->languageItems[1]->trigger();  // English
    EXPECT_TRUE(window->btnZUPP->text().startsWith("Vehicle operation")) << window->btnZUPP->text().toStdString();
    EXPECT_EQ(window->Sezamnkladnchlist1->text(), "List of consignment notes");
    EXPECT_EQ(window->btnPDNL->text(), "Add to consignment note");
    EXPECT_EQ(help->windowTitle(), "Help");
}

TEST_F(MainWindowRules, AMissingPictureLeavesItOutAndTheRestIsFilled)
{
    // Removes every image whose name starts with bv3 before the window is built.
    for (const QString& name : QDir(folders.programDir() + "images").entryList({"bv3*"}))
        ASSERT_TRUE(QFile::remove(folders.programDir() + "images/" + name));
    QTemporaryDir state;
    // A new state folder means the log read below holds only this test's output.
    core::Run().StateDir = state.path() + "/";
    folders.writeUserIni("[main]\nLastMatter=1005\n[Lang]\nLanguage=CZ\n");
    auto window = start();
    EXPECT_EQ(window->lblCislo->text(), "1005");
    window->Navigator->WMGotoSubstance(1203, -1);
    EXPECT_EQ(window->lblCislo->text(), "1203");
    EXPECT_EQ(window->lblObalSkup->text(), "II");
    QFile log(core::Run().StateDir + "Velmar2003.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    // The missing picture is named in the log, while the label row is still filled.
    EXPECT_TRUE(logged.contains("bv3")) << logged.constData();
}

TEST_F(MainWindowRules, CommandsWithoutTheirProgramOrViewAreDisabled)
{
    auto window = start();
    // The program folder of the test has no viewers; nothing has a view for these yet.
    for (QToolButton* button : {window->btnPredpisy, window->btnObaly, window->btnPodMno, window->btnNVMVU,
                                window->btnSynonyma, window->btnAssList, window->btnMD2, window->btnErg2})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_FALSE(window->btnSynonyma->text().isEmpty());

    // With the viewers in the program folder their commands are offered; a start that fails says so.
    for (const QString& program : {core::ProgramRegulationsViewer, core::ProgramPackagingsViewer}) {
        QFile file(folders.programDir() + program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    window->taAdrAfterScroll();
    EXPECT_TRUE(window->btnPredpisy->isEnabled());
    EXPECT_TRUE(window->btnObaly->isEnabled());
    EXPECT_TRUE(window->btnPodMno->isEnabled());
    QStringList messages;
    platform::SetMessageSink([&](const QString& text) { messages << text; });
    // A starter that always fails makes each click report its program, one message per click, in
    // click order.
    core::SetProgramStarter([](const QString&, const QStringList&) { return false; });
    window->btnPredpisy->click();
    window->btnObaly->click();
    // Both hooks are cleared so that nothing after this point uses them.
    core::SetProgramStarter({});
    platform::SetMessageSink({});
    EXPECT_EQ(messages, QStringList({"Program " + folders.programDir() + "lexmora nelze spustit.",
                                     "Program " + folders.programDir() + "pakveil nelze spustit."}));
}
