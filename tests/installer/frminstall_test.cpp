/*
 * Drives the TfrmInstall wizard, built from InstallMachine environments, by calling its click
 * handlers directly, while SetAnswers stands in for the questions a user would see. The tests
 * check four things: that closing part way asks before the form goes, that captions come from the
 * chosen language's file, that the all-users box switches the data folder for an administrator,
 * and that each language's layout fits a 1366 by 768 screen.
 */
#include "controls/fileedit.h"
#include "core/config.h"
#include "installer/frminstall.h"
#include "installfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using installer::TfrmInstall;

TEST(FrmInstallTest, ClosingBeforeTheEndAsksAndNoKeepsTheWizardOpen)
{
    InstallMachine machine;
    const QStringList before = treeSnapshot(machine.path());
    // Both answers are tried. No must leave the form visible after close and Yes lets it close,
    // and either way the only question asked is keyed "SQuestion".
    for (const bool answer : {false, true}) {
        TfrmInstall form(machine.environment());
        QStringList asked;
        form.SetAnswers([&](const QString& key) {
            asked << key;
            return answer;
        });
        form.show();
        // Moves one page on, so the close below happens part way through the wizard.
        form.bbNextClick();
        form.close();
        EXPECT_EQ(asked, QStringList({"SQuestion"}));
        EXPECT_EQ(form.isVisible(), !answer);
    }
    // The whole temporary root must equal its snapshot from before, so neither close added or
    // changed a file.
    EXPECT_EQ(treeSnapshot(machine.path()), before) << "nothing is installed";
}

TEST(FrmInstallTest, TextsComeFromTheLanguageFileOfTheSystemsLanguage)
{
    InstallMachine machine;
    TfrmInstall czech(machine.environment(testutil::binPath({}), "CZ"));
    EXPECT_EQ(czech.windowTitle(), "Instalace programu Velmar");
    EXPECT_EQ(czech.btnInstall->text(), "Instalovat");
    EXPECT_TRUE(czech.lblInfo1->text().contains("<b>Další</b>"));
    // A language without a file gives empty captions; the wizard still works.
    TfrmInstall other(machine.environment(testutil::binPath({}), "HU"));
    EXPECT_EQ(other.windowTitle(), "");
    EXPECT_EQ(other.bbNext->text(), "");
}

TEST(FrmInstallTest, TheAllUsersBoxSwitchesTheDataFolderForTheAdministrator)
{
    InstallMachine machine;
    installer::TInstallEnvironment environment = machine.environment();
    environment.administrator = true;
    TfrmInstall form(environment);
    EXPECT_EQ(form.edDir1->text(), machine.path("opt/Velmar2011DE/"));
    EXPECT_TRUE(form.cbMult->isChecked());
    EXPECT_EQ(form.edDir2->text(), machine.path("var/lib/Velmar2011DE/dbf/"));
    // Unchecking the box moves edDir2 from the shared folder under var/lib to the data folder in
    // the home's share path.
    form.cbMult->click();
    EXPECT_EQ(form.edDir2->text(), machine.path("home/.local/share/Velmar2011DE/dbf/"));

    // Anybody else installs into the own data folder, with no shared data to offer.
    environment.administrator = false;
    TfrmInstall user(environment);
    EXPECT_EQ(user.edDir1->text(), machine.path("home/.local/share/Velmar2011DE/"));
    EXPECT_EQ(user.edDir2->text(), machine.path("home/.local/share/Velmar2011DE/dbf/"));
    EXPECT_TRUE(user.cbMult->isHidden());
}

TEST(FrmInstallTest, EveryPanelFitsTheSmallScreenInEveryLanguage)
{
    InstallMachine machine;
    installer::TInstallEnvironment environment = machine.environment();
    environment.administrator = true;
    for (const QString& language : core::LanguageCodes) {
        environment.language = language;
        TfrmInstall form(environment);
        // The size the layout needs is compared with the 1366 by 768 screen, for every language
        // code in turn.
        const QSize needed = form.minimumSizeHint();
        EXPECT_LE(needed.width(), 1366) << language.toStdString();
        EXPECT_LE(needed.height(), 768) << language.toStdString();
        // Each label must either wrap or be no wider than the form, so an unwrapped caption never
        // exceeds the form's width.
        for (QLabel* label : form.findChildren<QLabel*>())
            EXPECT_TRUE(label->wordWrap() || label->sizeHint().width() <= form.width()) << label->text().toStdString();
    }
}

}  // namespace
