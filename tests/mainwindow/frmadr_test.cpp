/*
 * These tests run the main window end to end on the sample database. The fixture resets the global
 * run settings before each test, and start builds the window on dm with the given parameters and
 * shows it. The tests check that the window starts on the last substance and writes its settings
 * when it is destroyed. They also cover the regime, year and language switches, failures on a
 * missing or broken database, the controls the pages share, progress and resize. Tests that need a
 * particular start write the user ini before calling start.
 */
#include "mainwindow/frmadr.h"

#include "controls/acombobox.h"
#include "controls/scaleform.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runsettings.h"
#include "core/specialfolders.h"
#include "platform/color.h"
#include "platform/inifile.h"
#include "velmarfixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class FrmAdrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals stay set across tests, so each is reset before any window is built.
        core::InitSpecialFolders();
        core::ProgramDir = folders.programDir();
        core::RegulationSetIndex = 0;
        core::RegVersionIndex = core::ProductYearIndex;
        core::SystemLanguage = QStringLiteral("CZ");
        core::DebugLogEnabled = false;
    }

    std::unique_ptr<TfrmADR> start(const QStringList& parameters = {})
    {
        auto window = std::make_unique<TfrmADR>(dm, parameters);
        window->show();
        return window;
    }

    QString tabText(QTabWidget* tabs, QWidget* page) { return tabs->tabText(tabs->indexOf(page)); }

    VelmarFolders folders;
    core::Tdm dm;
};

QByteArray folderDigest(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile f(folder + name);
        f.open(QIODevice::ReadOnly);
        hash.addData(name.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result();
}

}  // namespace

TEST_F(FrmAdrTest, StartsReadyWithTheLastSubstanceAndWritesSettingsAtExit)
{
    folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
    {
        auto window = start();
        EXPECT_EQ(window->Ready(), 1);
        EXPECT_EQ(window->lblCislo->text(), "1203");
        EXPECT_FALSE(window->edNazev->text().isEmpty());
        EXPECT_TRUE(dm.taAdr.Active() && dm.taIMDG.Active() && dm.taSpolNakl.Active());
        EXPECT_EQ(dm.taAdr.Filter(), "VERSION=2011");
        EXPECT_EQ(window->windowTitle(), "Velmar - přeprava nebezpečných věcí");
        EXPECT_EQ(tabText(window->PageControl2, window->TabSheet4), "ADR - Látka");
        EXPECT_TRUE(window->btnADR->isChecked());
        EXPECT_TRUE(window->flagButtons[0]->isChecked());
        // Ten designations under ADR; the same combo holds eight under RID.
        EXPECT_EQ(window->cbOznaceni->count(), 10);
        EXPECT_TRUE(QDir(core::NetDir).exists());
        EXPECT_TRUE(QDir(core::PrivateDir).exists());
    }
    platform::TIniFile user(folders.dataDir() + "ADR.ini");
    EXPECT_EQ(user.ReadString("main", "LastMatter", ""), "1203");
    EXPECT_EQ(user.ReadString("Lang", "Language", ""), "CZ");
    // The network folder is written as "netdir/" under the data folder.
    EXPECT_EQ(user.ReadString("Dir", "NetDir", ""), folders.dataDir() + "netdir/");
    EXPECT_GT(user.ReadInteger("Screen", "Width", 0), 0);
    EXPECT_EQ(platform::TIniFile(folders.programDir() + "ADR.ini").ReadString("Update", "LastBuildTime", ""),
              "20070413132100");
}

TEST_F(FrmAdrTest, ThreeParametersShowThatSubstanceOfThatYear)
{
    auto window = start({"DE", "1203", "2009"});
    // The year given as the third parameter sets version index 3.
    EXPECT_EQ(core::RegVersionIndex, 3);
    EXPECT_EQ(window->lblCislo->text(), "1203");
    EXPECT_EQ(dm.taAdr.FieldByName("VERSION")->AsString(), "2009");
    // The panel takes the colour stored for version 3, converted from BGR.
    EXPECT_EQ(window->Panel2->palette().color(QPalette::Window), platform::colorFromBgr(core::RegVersionColors[3]));
}

TEST_F(FrmAdrTest, ReindexParameterRebuildsBeforeTheTablesOpen)
{
    // The sample database holds no user tables: the rebuild has nothing to do and the start goes on.
    auto window = start({"REINDEX"});
    EXPECT_EQ(window->Ready(), 1);
}

TEST_F(FrmAdrTest, RegimeYearAndLanguageSwitch)
{
    folders.writeUserIni("[main]\nLastMatter=1202\n[Lang]\nLanguage=CZ\n");
    auto window = start();

    // The rail switch changes the regulation set, the tab and label texts and the designation
    // list, while the UN number stays.
    window->btnRID->click();
    EXPECT_EQ(core::RegulationSetIndex, 1);
    EXPECT_EQ(tabText(window->PageControl2, window->TabSheet4), "RID - Látka");
    EXPECT_EQ(tabText(window->PageControl1, window->TabSheet1), "Vůz");
    EXPECT_EQ(window->Label2->text(), "Označení vozu");
    EXPECT_EQ(window->cbOznaceni->count(), 8);
    EXPECT_EQ(window->lblCislo->text(), "1202");
    EXPECT_EQ(window->dangerLabels[4]->isVisibleTo(window.get()), true);

    // The year menu of the rail button: rail 2009, then a year the data lacks keeps the nearest row.
    QAction year2009;
    // With this tag, cbVersionChange moves to index 3 and filters for 2009 while keeping the same
    // UN number.
    platform::SetTag(&year2009, 12009);
    window->cbVersionChange(&year2009);
    EXPECT_EQ(core::RegVersionIndex, 3);
    EXPECT_EQ(dm.taAdr.Filter(), "VERSION=2009");
    EXPECT_EQ(dm.taAdr.FieldByName("CISLO")->AsString(), "1202");

    window->btnADR->click();
    EXPECT_EQ(core::RegulationSetIndex, 0);
    // Going back to ADR restores version index 4.
    EXPECT_EQ(core::RegVersionIndex, 4);
    EXPECT_EQ(window->dangerLabels[4]->isVisibleTo(window.get()), false);

    // Language menu: English texts; a flag changes only the names.
    const QString czechName = window->edNazev->text();
    // The language menu changes the interface texts and the names. A flag button changes only
    // NameLanguage, so the title stays English.
    window->languageItems[1]->trigger();
    EXPECT_EQ(core::UILanguage, "EN");
    EXPECT_EQ(window->windowTitle(), "Velmar - carriage of dangerous goods");
    EXPECT_EQ(window->cbTyp->itemText(0), "Search by UN number");
    const QString englishName = window->edNazev->text();
    EXPECT_NE(englishName, czechName);
    window->flagButtons[3]->click();
    EXPECT_EQ(core::NameLanguage, "DE");
    EXPECT_EQ(window->windowTitle(), "Velmar - carriage of dangerous goods");
    EXPECT_NE(window->edNazev->text(), englishName);
    EXPECT_TRUE(window->flagButtons[3]->isChecked());
    EXPECT_FALSE(window->flagButtons[1]->isChecked());
}

TEST_F(FrmAdrTest, MissingDatabaseFolderIsReportedWithItsFile)
{
    // The program ini is written, the data folder is deleted, and the ini is written again. The
    // ini then names a folder that no longer exists.
    folders.writeProgramIni();
    QDir(folders.dataDir()).removeRecursively();
    folders.writeProgramIni();  // the data folder named, but absent
    try {
        start();
        // FAIL is reached only if start does not throw; the error must name LANG.dbf.
        FAIL() << "started without a database";
    } catch (const std::exception& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("LANG.dbf", Qt::CaseInsensitive)) << error.what();
    }
}

TEST_F(FrmAdrTest, DamagedLangTableIsReportedAndNothingIsWritten)
{
    {
        // The file is closed at the end of this scope, before the digest reads it.
        QFile lang(folders.dataDir() + "LANG.dbf");
        ASSERT_TRUE(lang.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lang.write("not a table");
    }
    const QByteArray before = folderDigest(folders.dataDir());
    EXPECT_THROW(start(), std::exception);
    // The failed start must leave every file in the data folder as it was.
    EXPECT_EQ(folderDigest(folders.dataDir()), before);
}

TEST_F(FrmAdrTest, Screenshots)
{
    // Screenshots are saved only when a folder is named in the environment.
    const QString folder = qEnvironmentVariable("VELMAR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMAR_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
    auto window = start();
    window->grab().save(folder + "/velmar-cz-adr.png");
    window->btnRID->click();
    window->languageItems[2]->trigger();
    window->grab().save(folder + "/velmar-de-rid.png");
}

TEST_F(FrmAdrTest, PagesShareTheSubstanceControls)
{
    auto window = start();
    // The positions are taken on the first page, so the later returns can be compared with them.
    const QPoint classAt = window->lblTridy->pos();
    const QPoint nameAt = window->edNazev->pos();
    const int designHeight = window->PageControl2->height();
    // Two rounds make sure the moves between pages can be repeated, not only done once.
    for (int round = 0; round < 2; ++round) {
        window->PageControl2->setCurrentWidget(window->TabSheet5);
        EXPECT_EQ(window->lblTridy->parentWidget(), window->Panel6);
        EXPECT_EQ(window->edNazev->parentWidget(), window->Panel4);
        // On TabSheet5 PageControl2 reaches the bottom of PageControl1. Back on TabSheet4 it ends
        // one pixel above PageControl1's top.
        EXPECT_EQ(window->PageControl2->height(), window->PageControl1->y() + window->PageControl1->height());
        window->PageControl2->setCurrentWidget(window->TabSheet6);
        EXPECT_EQ(window->edNazev->parentWidget(), window->Panel3);
        EXPECT_EQ(window->lblTridy->parentWidget(), window->Panel6);
        window->PageControl2->setCurrentWidget(window->TabSheet4);
        EXPECT_EQ(window->lblTridy->parentWidget(), window->TabSheet4);
        EXPECT_EQ(window->lblTridy->pos(), classAt);
        EXPECT_EQ(window->edNazev->pos(), nameAt);
        EXPECT_EQ(window->PageControl2->height(), window->PageControl1->y() - 1);
    }
    EXPECT_LE(window->PageControl2->height(), designHeight);
}

TEST_F(FrmAdrTest, UpdateProgressCutsThePositionBeforeANewMaximum)
{
    auto window = start();
    window->UpdateProgress(100, 80);
    // The position 80 does not fit a new maximum of 50. It must be cut first, so the later value
    // of 10 is what stays.
    window->UpdateProgress(50, 10);
    EXPECT_EQ(window->ProgressBar2->maximum(), 50);
    EXPECT_EQ(window->ProgressBar2->value(), 10);
}

TEST_F(FrmAdrTest, ResizeCentresTheBlockOnlyWhenNotFittedToTheScreen)
{
    folders.writeUserIni("[Setting]\nMaxWindow=0\nScaleFactor=0\n");
    {
        auto window = start();
        // With ScaleFactor=0 in the ini, the window starts at a scale of 99.
        EXPECT_EQ(window->ScaleForm1->ScaleFactor(), 99);
        window->resize(1400, 1000);
        QCoreApplication::processEvents();
        const QSize client = window->centralWidget()->size();
        // Panel1 is centred in the client area: a client 1400 wide and a panel 780 wide give x =
        // 700 - 390 = 310. The name field stays 89 pixels narrower than the panel.
        EXPECT_EQ(window->Panel1->x(), client.width() / 2 - window->Panel1->width() / 2);
        EXPECT_EQ(window->edNazev->width(), window->Panel1->width() - 89);
    }
    folders.writeUserIni("[Setting]\nMaxWindow=1\n");
    auto window = start();
    const QPoint at = window->Panel1->pos();
    window->resize(window->width() + 200, window->height() + 100);
    QCoreApplication::processEvents();
    // A window that is fitted to the screen leaves Panel1 where it was after a resize.
    EXPECT_EQ(window->Panel1->pos(), at);
}
