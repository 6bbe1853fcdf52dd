/*
 * Drives the main substance window end to end on a prepared data folder. Each test writes the user
 * or program ini first, then starts the window through StartVelmar and checks labels, tab
 * captions, table filters and the run state's indices. Some tests afterwards compare snapshots of
 * the data folder or reread the ini files the window wrote. Where a test starts the window a
 * second time, it re-initialises the special folders and sets ProgramDir again before the new
 * start. Several tests switch regulation, year and language through button clicks and through
 * tagged actions passed to cbVersionChange.
 */
#include "mainwindow/frmadr.h"

#include "consignment/dmnl.h"
#include "consignment/usertables.h"
#include "controls/acombobox.h"
#include "controls/htmlhelp.h"
#include "controls/scaleform.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "data/generator/sampledatabase.h"
#include "platform/color.h"
#include "platform/dbase/dbftable.h"
#include "platform/db/tquery.h"
#include "platform/db/ttable.h"
#include "platform/browser/browserview.h"
#include "platform/inifile.h"
#include "tests/support/dbfread.h"
#include "tests/support/testutil.h"
#include "velmarfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <tuple>

using namespace mainwindow;

namespace {

class FrmAdrTest : public ::testing::Test {
protected:
    // Every test begins with a prepared run state and a user ini that selects Czech. Tests that
    // need other settings overwrite that ini before they call start.
    void SetUp() override
    {
        folders.prepareRunState();
        folders.writeUserIni("[Lang]\nLanguage=CZ\n");
    }

    std::unique_ptr<TfrmADR> start(const QStringList& parameters = {})
    {
        // StartVelmar opens the database and applies the parameters before the window exists. The
        // window is shown so that visibility and layout checks work.
        auto window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, parameters));
        window->show();
        return window;
    }

    // Tab captions are looked up through the page's index, so the checks hold whatever order the
    // tabs are in.
    QString tabText(QTabWidget* tabs, QWidget* page) { return tabs->tabText(tabs->indexOf(page)); }

    VelmarFolders folders;
    core::Tdm dm;
};

}  // namespace

TEST_F(FrmAdrTest, StartsReadyWithTheLastSubstanceAndWritesSettingsAtExit)
{
    folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
    {
        // The window lives only inside this block. Its settings are written when it is destroyed,
        // and the ini is read back after that.
        auto window = start();
        EXPECT_EQ(window->Ready(), 1);
        EXPECT_EQ(window->lblCislo->text(), "1203");
        EXPECT_FALSE(window->edNazev->text().isEmpty());
        EXPECT_TRUE(dm.taAdr.Active() && dm.taIMDG.Active() && dm.taSpolNakl.Active());
        // Without a year parameter, the substance table is filtered to 2011.
        EXPECT_EQ(dm.taAdr.Filter(), "VERSION=2011");
        EXPECT_EQ(window->windowTitle(), "Velmar - přeprava nebezpečných věcí");
        EXPECT_EQ(tabText(window->PageControl2, window->TabSheet4), "ADR - Látka");
        EXPECT_TRUE(window->btnADR->isChecked());
        EXPECT_TRUE(window->flagButtons[0]->isChecked());
        // The road set offers 10 vehicle markings. The rail test below expects 8, and inland
        // waterways expects none.
        EXPECT_EQ(window->cbOznaceni->count(), 10);
        EXPECT_TRUE(QDir(core::Run().NetDir).exists());
        EXPECT_TRUE(QDir(core::Run().PrivateDir).exists());
    }
    platform::TIniFile user(folders.dataDir() + "ADR.ini");
    EXPECT_EQ(user.ReadString("main", "LastMatter", ""), "1203");
    EXPECT_EQ(user.ReadString("Lang", "Language", ""), "CZ");
    // The network folder is stored as a path inside the data folder, with a trailing slash.
    EXPECT_EQ(user.ReadString("Dir", "NetDir", ""), folders.dataDir() + "netdir/");
    EXPECT_GT(user.ReadInteger("Screen", "Width", 0), 0);
    // The build stamp is written to the program folder's ini, not the user's.
    EXPECT_EQ(platform::TIniFile(folders.programDir() + "ADR.ini").ReadString("Update", "LastBuildTime", ""),
              "20070413132100");
}

TEST_F(FrmAdrTest, FreshSampleDatabaseStartsWithEveryUserTableCurrentAndOpen)
{
    // The database as the generator makes it, not a copy an earlier build or run may have left.
    QDir(folders.dataDir()).removeRecursively();
    // The database is rebuilt from the generator sources, so this test sees what a new
    // installation sees.
    sampledata::buildSampleDatabase(testutil::sourcePath("data"), folders.dataDir(), core::DefaultDataPassPhrase());
    folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
    // ADR.ini is left out of the snapshot because the window rewrites it on every run. Any other
    // change would mean the start-up upgrade touched a current database.
    const QStringList generated = testutil::folderSnapshot(folders.dataDir(), {"ADR.ini"});
    auto window = start();
    ASSERT_EQ(window->Ready(), 1);
    EXPECT_EQ(window->lblCislo->text(), "1203");
    EXPECT_EQ(testutil::folderSnapshot(folders.dataDir(), {"ADR.ini"}), generated) << "the upgrade changed a current database";

    // The records module, created after the window as the program block does, opens them all.
    consignment::TdmNL records;
    int rebuilds = 0;
    // The comma expression counts the call and still returns the window's rebuild result, so a
    // needed rebuild would both work and show up in the count.
    records.SetReindex([&](bool allTables) { return ++rebuilds, window->RunReindex(allTables); });
    ASSERT_TRUE(records.OpenTables());
    // Zero rebuilds means every user table opened with its indexes as generated.
    EXPECT_EQ(rebuilds, 0);
    for (platform::TTable* table : {&records.taNLSeznam, &records.taAdresy, &records.taPSC, &records.taNLPol,
                                    &records.taLang, &records.taADR, &records.taPodl, &records.taPodlItem,
                                    &records.taChL, &records.taChLItems, &records.taProt, &records.taProtValues,
                                    &records.taZONList, &records.taZONItems})
        EXPECT_TRUE(table->Active()) << table->objectName().toStdString();
    EXPECT_EQ(records.taADR.FieldByName("VERSION")->AsString(), "2011");
    records.CloseTables();

    // Another dBase reader reads every user table, empty, in the Czech code page.
    QStringList files;
    for (const consignment::TUserTable& t : consignment::UserTables)
        files << t.file;
    // An independent dBase reader reports each file's layout. Each line must read as the file
    // name, code page cp852, and the layout this engine reports.
    const QStringList read = testutil::dbfreadLayouts(folders.dataDir(), files);
    ASSERT_EQ(read.size(), files.size());
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(read[i], files[i] + " cp852 " + testutil::engineLayout(folders.dataDir() + files[i]));
}

TEST_F(FrmAdrTest, MissingNoteArchiveIsCreatedAndTheNotesKept)
{
    // A folder of an older release: no archive of notes, a note of its own.
    QDir data(folders.dataDir());
    // Deleting the note archive files recreates a folder from an older release.
    for (const QString& file : data.entryList({"nl_archiv.*"}, QDir::Files))
        data.remove(file);
    platform::TQuery sql;
    sql.SetDatabaseName(folders.dataDir());
    // A note added through SQL must survive the upgrade that creates the missing archive.
    sql.SetSQL("insert into NL (ID) values ('2010/1')");
    sql.ExecSQL();
    auto window = start();
    ASSERT_EQ(window->Ready(), 1);
    {
        consignment::TdmNL records;
        ASSERT_TRUE(records.OpenTables());
        EXPECT_EQ(records.taNLSeznam.RecordCount(), 1);
        records.CloseTables();
    }
    EXPECT_TRUE(QFileInfo::exists(folders.dataDir() + "nl_archiv.dbf"));

    // The next start finds nothing to do.
    window.reset();
    // The snapshot after the first start must equal the one after the second start, so the second
    // start writes nothing.
    const QStringList after = testutil::folderSnapshot(folders.dataDir(), {"ADR.ini"});
    core::InitSpecialFolders();
    // ProgramDir is set again after the special folders are re-initialised, before the next start.
    core::Run().ProgramDir = folders.programDir();
    window = start();
    EXPECT_EQ(testutil::folderSnapshot(folders.dataDir(), {"ADR.ini"}), after);
}

TEST_F(FrmAdrTest, LastMatterMissingFromTheListShowsTheNextEntry)
{
    // Each pair is a stored LastMatter value and the number expected on screen. The empty case
    // writes an empty ini, so the default applies and the next entry shown is "0012". "1004" shows
    // "1005", and the over-long "120202" lands on "1202".
    const std::pair<const char*, const char*> cases[] = {{"", "0012"}, {"1004", "1005"}, {"120202", "1202"}};
    for (const auto& [stored, shown] : cases) {
        // No [Lang] section is written here, so the language falls back to its default.
        folders.writeUserIni(QString("[main]\nLastMatter=%1\n").arg(stored));
        if (QString(stored).isEmpty())
            folders.writeUserIni("");  // the default, "0004"
        auto window = start();
        EXPECT_EQ(window->lblCislo->text(), shown) << stored;
    }
}

TEST_F(FrmAdrTest, ThreeParametersShowThatSubstanceOfThatYear)
{
    // Three parameters set language, number and year. Year 2009 selects version index 3, and the
    // panel colour is taken from entry 3 of the colour table.
    auto window = start({"DE", "1203", "2009"});
    EXPECT_EQ(core::Run().RegVersionIndex, 3);
    EXPECT_EQ(window->lblCislo->text(), "1203");
    EXPECT_EQ(dm.taAdr.FieldByName("VERSION")->AsString(), "2009");
    EXPECT_EQ(window->Panel2->palette().color(QPalette::Window), platform::colorFromBgr(core::RegVersionColors[3]));
}

TEST_F(FrmAdrTest, LogSwitchWritesTheStartUpSteps)
{
    // The state folder is redirected to a temporary folder, so the log file path is known. The
    // variable is restored right after the start.
    QTemporaryDir state;
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    core::InitSpecialFolders();
    core::Run().ProgramDir = folders.programDir();
    // The log is switched on in the program ini, not the user ini.
    folders.writeProgramIni("[Log]\nLog=1\n");
    start();
    qputenv("XDG_STATE_HOME", saved);
    QFile log(state.path() + "/velmar/Velmar2003.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The log holds the Czech "database ready" step and the resolved data folder.
    EXPECT_TRUE(text.contains("Databáze připravena"));
    EXPECT_TRUE(text.contains("AppData = " + folders.dataDir()));
}

TEST_F(FrmAdrTest, ReindexParameterRebuildsBeforeTheTablesOpen)
{
    // The sample database ships the note table with its tags: start from one without them.
    QDir data(folders.dataDir());
    // The NL files are removed so that the table is recreated without index tags.
    for (const QString& file : data.entryList({"NL.*"}, QDir::Files))
        data.remove(file);
    {
        // Closed before the start: the rebuild needs the table to itself.
        platform::TQuery sql;
        sql.SetDatabaseName(folders.dataDir());
        // The query is destroyed at the end of this block, which closes the table before the
        // start.
        sql.SetSQL("create table \"NL.dbf\" (ID char(20))");
        sql.ExecSQL();
    }
    auto window = start({"REINDEX"});
    EXPECT_EQ(window->Ready(), 1);
    platform::TTable notes;
    notes.SetDatabaseName(folders.dataDir());
    notes.SetTableName("NL.dbf");
    notes.SetIndexName("ID");
    // Opening with the ID index succeeds only if the REINDEX start rebuilt the tags.
    EXPECT_NO_THROW(notes.Open());

    // With a second parameter nothing is rebuilt.
    window.reset();
    core::InitSpecialFolders();
    core::Run().ProgramDir = folders.programDir();
    // Dropping the ID tag from chl.dbf means only a rebuild could make the index open succeed.
    platform::DbfTable::open(folders.dataDir() + "chl.dbf", {true})->dropTag(u"ID");
    // The parameter is given in lower case and with a second parameter. The test expects no
    // rebuild, so the open with the ID index still throws.
    start({"reindex", "x"});
    platform::TTable checks;
    checks.SetDatabaseName(folders.dataDir());
    checks.SetTableName("chl.dbf");
    checks.SetIndexName("ID");
    EXPECT_THROW(checks.Open(), std::exception);
}

TEST_F(FrmAdrTest, RegimeYearAndLanguageSwitch)
{
    folders.writeUserIni("[main]\nLastMatter=1202\n[Lang]\nLanguage=CZ\n");
    auto window = start();

    // Switching to rail changes the tab and label texts to the rail wording and sets the
    // regulation index to 1. The shown number stays on 1202.
    window->btnRID->click();
    EXPECT_EQ(core::Run().RegulationSetIndex, 1);
    EXPECT_EQ(tabText(window->PageControl2, window->TabSheet4), "RID - Látka");
    EXPECT_EQ(tabText(window->PageControl1, window->TabSheet1), "Vůz");
    EXPECT_EQ(window->Label2->text(), "Označení vozu");
    EXPECT_EQ(window->cbOznaceni->count(), 8);
    EXPECT_EQ(window->lblCislo->text(), "1202");
    // This danger label is visible on rail and hidden again after the switch back to road.
    EXPECT_EQ(window->dangerLabels[4]->isVisibleTo(window.get()), true);

    // The year menu of the rail button: rail 2009, then a year the data lacks keeps the nearest row.
    QAction year2009;
    // The action's tag carries the year as its last four digits. The test expects 2009 to give
    // version index 3 and a filter on 2009, while row 1202 stays selected.
    platform::SetTag(&year2009, 12009);
    window->cbVersionChange(&year2009);
    EXPECT_EQ(core::Run().RegVersionIndex, 3);
    EXPECT_EQ(dm.taAdr.Filter(), "VERSION=2009");
    EXPECT_EQ(dm.taAdr.FieldByName("CISLO")->AsString(), "1202");

    // A year the data does not hold shows no entry.
    QAction year2005;
    platform::SetTag(&year2005, 12005);
    // A year with no rows leaves the filter set but clears the number and name fields.
    window->cbVersionChange(&year2005);
    EXPECT_EQ(dm.taAdr.Filter(), "VERSION=2005");
    EXPECT_TRUE(window->lblCislo->text().isEmpty());
    EXPECT_TRUE(window->edNazev->text().isEmpty());

    window->btnADR->click();
    EXPECT_EQ(core::Run().RegulationSetIndex, 0);
    // Returning to road sets version index 4, not 3.
    EXPECT_EQ(core::Run().RegVersionIndex, 4);
    EXPECT_EQ(window->dangerLabels[4]->isVisibleTo(window.get()), false);

    // Language menu: English texts; a flag changes only the names.
    const QString czechName = window->edNazev->text();
    // A language menu item changes both the interface texts and the substance names.
    window->languageItems[1]->trigger();
    EXPECT_EQ(core::Run().UILanguage, "EN");
    EXPECT_EQ(window->windowTitle(), "Velmar - carriage of dangerous goods");
    EXPECT_EQ(window->cbTyp->itemText(0), "Search by UN number");
    const QString englishName = window->edNazev->text();
    EXPECT_NE(englishName, czechName);
    // A flag button changes only the name language. The title stays English, and the flags act as
    // exclusive toggles.
    window->flagButtons[3]->click();
    EXPECT_EQ(core::Run().NameLanguage, "DE");
    EXPECT_EQ(window->windowTitle(), "Velmar - carriage of dangerous goods");
    EXPECT_NE(window->edNazev->text(), englishName);
    EXPECT_TRUE(window->flagButtons[3]->isChecked());
    EXPECT_FALSE(window->flagButtons[1]->isChecked());
}

TEST_F(FrmAdrTest, InlandWaterwaysAndEveryLanguage)
{
    auto window = start();
    QAction inland;
    // Tag 22011 switches the regulation set to index 2 (inland waterways). That set has no
    // markings and its own help topic.
    platform::SetTag(&inland, 22011);
    window->cbVersionChange(&inland);
    EXPECT_EQ(core::Run().RegulationSetIndex, 2);
    EXPECT_EQ(window->cbOznaceni->count(), 0);
    EXPECT_EQ(tabText(window->PageControl2, window->TabSheet4), "ADNR - Látka");
    EXPECT_EQ(window->HtmlHelp1->HtmlHelpTopic(), "NPopisCZ.htm");

    QStringList titles;
    // Each language item must set the interface and name languages to its data value and give a
    // non-empty title and name.
    for (QAction* item : window->languageItems) {
        item->trigger();
        EXPECT_EQ(core::Run().UILanguage, item->data().toString());
        EXPECT_EQ(core::Run().NameLanguage, core::Run().UILanguage);
        EXPECT_FALSE(window->windowTitle().isEmpty()) << core::Run().UILanguage.toStdString();
        EXPECT_FALSE(window->edNazev->text().isEmpty()) << core::Run().UILanguage.toStdString();
        titles << window->windowTitle();
    }
    titles.removeDuplicates();
    // After duplicates are removed, five distinct titles are expected, so no two languages share a
    // title.
    EXPECT_EQ(titles.size(), 5);
}

TEST_F(FrmAdrTest, MissingDatabaseFolderIsReportedWithItsFile)
{
    // The program ini is written before and again after the data folder is removed, so it names a
    // folder that no longer exists.
    folders.writeProgramIni();
    QDir(folders.dataDir()).removeRecursively();
    folders.writeProgramIni();  // the data folder named, but absent
    try {
        start();
        FAIL() << "started without a database";
    } catch (const std::exception& error) {
        // The failure must name LANG.dbf, the table that could not be opened.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("LANG.dbf", Qt::CaseInsensitive)) << error.what();
    }
}

TEST_F(FrmAdrTest, DamagedTableIsReportedAndNothingIsWritten)
{
    // The texts first, a user table the upgrade reads, a table of the first group, the last table opened.
    for (const char* damaged : {"LANG.dbf", "chl.dbf", "P3A.dbf", "imdg.dbf"}) {
        // Each case gets its own folders and its own data module, so one damaged file does not
        // affect the next case.
        VelmarFolders own;
        core::Run().ProgramDir = own.programDir();
        own.writeUserIni("[Lang]\nLanguage=CZ\n");
        {
            QFile table(own.dataDir() + damaged);
            ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
            table.write("not a table");
        }
        // The folder must be identical after the failed start, so a damaged table stops start-up
        // before anything is written.
        const QStringList before = testutil::folderSnapshot(own.dataDir(), {"ADR.ini"});
        core::Tdm fresh;
        try {
            TfrmADR window(core::Run(), fresh, StartVelmar(core::Run(), fresh, {}));
            ADD_FAILURE() << "started on a damaged " << damaged;
        } catch (const std::exception& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(damaged, Qt::CaseInsensitive)) << error.what();
        }
        EXPECT_EQ(testutil::folderSnapshot(own.dataDir(), {"ADR.ini"}), before) << damaged;
    }
}

TEST_F(FrmAdrTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("VELMAR_SCREENSHOT_DIR");
    // The test runs only when a screenshot folder is given in the environment.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMAR_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    for (const QString language : {"CZ", "EN"})
        for (const QString un : {"1203", "1005", "0081"}) {
            folders.writeUserIni(QString("[main]\nLastMatter=%1\n[Lang]\nLanguage=%2\n").arg(un, language));
            auto window = start();
            ASSERT_EQ(window->lblCislo->text(), un);
            // The pictures beside the built programs.
            core::Run().ProgramDir = QDir(testutil::binPath(".")).absolutePath() + "/";
            window->taAdrAfterScroll();
            core::Run().ProgramDir = folders.programDir();
            ASSERT_TRUE(window->grab().save(folder + "/velmar-" + un + "-" + language.toLower() + "-adr.png"));
            if (un != "1005")
                continue;
            // The chemical-law page and the leak page, once their page views have shown their pages.
            for (const auto& [page, view, name] : {std::tuple(window->TabSheet6, window->WebBrowser1, "chem"),
                                                   std::tuple(window->TabSheet5, window->WebBrowser2, "leak")}) {
                window->PageControl2->setCurrentWidget(page);
                bool loaded = false;
                view->whenLoaded([&loaded] { loaded = true; });
                // Each page view is given up to 30 seconds to report that its page has loaded.
                ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded; }, 30000));
                // A view that was hidden draws its page a while after it is shown.
                const auto drawn = [view] {
                    const QImage shot = view->grab().toImage();
                    for (int y = 0; y < shot.height(); y += 4)
                        for (int x = 0; x < shot.width(); x += 4)
                            if (shot.pixel(x, y) != shot.pixel(0, 0))
                                return true;
                    return false;
                };
                EXPECT_TRUE(QTest::qWaitFor(drawn, 10000)) << name;
                ASSERT_TRUE(window->grab().save(folder + "/velmar-1005-" + language.toLower() + "-" + name + ".png"));
            }
        }
    folders.writeUserIni("[main]\nLastMatter=1203\n[Lang]\nLanguage=CZ\n");
    auto window = start();
    window->btnRID->click();
    // The third language item is combined with rail for the last picture.
    window->languageItems[2]->trigger();
    window->grab().save(folder + "/velmar-de-rid.png");
}

TEST_F(FrmAdrTest, PagesShareTheSubstanceControls)
{
    auto window = start();
    const QPoint classAt = window->lblTridy->pos();
    const QPoint nameAt = window->edNazev->pos();
    const int designHeight = window->PageControl2->height();
    // Two rounds show that switching back and forth always puts the shared controls back in the
    // same place.
    for (int round = 0; round < 2; ++round) {
        window->PageControl2->setCurrentWidget(window->TabSheet5);
        // On the leak page, the class label and the name field move onto that page's panels, and
        // the page control grows to the bottom of PageControl1.
        EXPECT_EQ(window->lblTridy->parentWidget(), window->Panel6);
        EXPECT_EQ(window->edNazev->parentWidget(), window->Panel4);
        EXPECT_EQ(window->PageControl2->height(), window->PageControl1->y() + window->PageControl1->height());
        window->PageControl2->setCurrentWidget(window->TabSheet6);
        EXPECT_EQ(window->edNazev->parentWidget(), window->Panel3);
        EXPECT_EQ(window->lblTridy->parentWidget(), window->Panel6);
        // Back on the substance page, both controls return to their design positions, and the page
        // control ends one pixel above PageControl1.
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
    // The first call leaves position 80, which is above the next maximum of 50. The bar must end
    // at 50 with position 10.
    window->UpdateProgress(100, 80);
    window->UpdateProgress(50, 10);
    EXPECT_EQ(window->ProgressBar2->maximum(), 50);
    EXPECT_EQ(window->ProgressBar2->value(), 10);
}

TEST_F(FrmAdrTest, ResizeCentresTheBlockOnlyWhenNotFittedToTheScreen)
{
    // With fitting to the screen turned off and a scale factor of 0, the window reports a scale
    // factor of 99.
    folders.writeUserIni("[Setting]\nMaxWindow=0\nScaleFactor=0\n");
    {
        auto window = start();
        EXPECT_EQ(window->ScaleForm1->ScaleFactor(), 99);
        window->resize(1400, 1000);
        // Processing events delivers the resize, so the handler has placed the panel before it is
        // measured.
        QCoreApplication::processEvents();
        const QSize client = window->centralWidget()->size();
        // The panel is centred in the client area, and the name field keeps a margin of 89 pixels
        // inside it.
        EXPECT_EQ(window->Panel1->x(), client.width() / 2 - window->Panel1->width() / 2);
        EXPECT_EQ(window->edNazev->width(), window->Panel1->width() - 89);
    }
    folders.writeUserIni("[Setting]\nMaxWindow=1\n");
    auto window = start();
    const QPoint at = window->Panel1->pos();
    window->resize(window->width() + 200, window->height() + 100);
    QCoreApplication::processEvents();
    // When the window is fitted to the screen, a resize leaves the panel where it was.
    EXPECT_EQ(window->Panel1->pos(), at);
}
