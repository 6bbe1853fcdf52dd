/*
 * Checks the backup, restore and rebuild dialogs against a temporary database folder holding
 * freshly created user tables, with texts read from the sample database's LANG.dbf. SetUp points
 * the run state's database folder at the temporary folder and routes message boxes into a string
 * list, so each test can compare the reported texts exactly. The tests build real dialogs and call
 * their click handlers directly. Keeping a table open in a second TTable is how they force one
 * table's rebuild to fail.
 */
#include "mainwindow/obnovadat.h"
#include "mainwindow/reindex.h"
#include "mainwindow/zalohadat.h"

#include "consignment/usertables.h"
#include "controls/ameter.h"
#include "core/config.h"
#include "core/runstate.h"
#include "platform/cab/cabinet.h"
#include "platform/db/ttable.h"
#include "platform/messagebox.h"
#include "tests/support/sampledb.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class BackupDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text table is opened from the sample database rather than the temporary folder, so
        // every dialog can look up its captions in any language.
        m_lang = std::make_unique<platform::TTable>();
        m_lang->SetDatabaseName(testutil::sampleDatabaseDir());
        m_lang->SetTableName("LANG.dbf");
        m_lang->SetIndexName("NAME");
        m_lang->Open();
        // The trailing slash matters because the tests append bare file names such as "NL.dbf" to
        // this folder.
        core::Run().DatabaseDir = m_dir.path() + "/";
        consignment::CreateUserTables(core::Run().DatabaseDir);
        // Message boxes become list entries here, so a test can assert both how many messages
        // there were and their exact wording.
        platform::SetMessageSink([this](const QString& text) { messages << text; });
    }
    // The sink captures this fixture, so it is cleared before the fixture and its list are
    // destroyed.
    void TearDown() override { platform::SetMessageSink({}); }

    std::unique_ptr<platform::TTable> m_lang;
    QTemporaryDir m_dir;
    QStringList messages;
};

}  // namespace

TEST_F(BackupDialogsTest, TextsOfEveryLanguageFitTheSmallScreen)
{
    for (const QString& language : core::LanguageCodes) {
        TfrmZalohy backup(*m_lang);
        backup.SetLanguage(language);
        TfrmObnovaDat restore(*m_lang, nullptr);
        restore.SetLanguage(language);
        TfrmReindex reindex(*m_lang);
        reindex.SetLanguage(language);
        // Each dialog is shown before it is measured so that its layout has set the widget sizes
        // that are read below.
        for (QDialog* dialog : std::initializer_list<QDialog*>{&backup, &restore, &reindex}) {
            dialog->show();
            EXPECT_FALSE(dialog->windowTitle().isEmpty()) << language.toStdString();
            EXPECT_LE(dialog->width(), 1366);
            EXPECT_LE(dialog->height(), 768);
            // Hidden buttons are skipped because their geometry is not settled. A visible button
            // narrower than its size hint would cut its caption off.
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                if (!button->isVisible())
                    continue;
                EXPECT_FALSE(button->text().isEmpty()) << language.toStdString() << " " << button->objectName().toStdString();
                EXPECT_GE(button->width(), button->sizeHint().width()) << language.toStdString() << " " << button->text().toStdString();
            }
            dialog->hide();
        }
        // The group box's title is measured with its own font, so a translated title that overruns
        // the frame fails for that language.
        EXPECT_GE(backup.GroupBox1->width(), backup.GroupBox1->fontMetrics().horizontalAdvance(backup.GroupBox1->title()));
    }
}

TEST_F(BackupDialogsTest, ReindexCountsItsStepsAndNamesTheTableThatFailed)
{
    TfrmReindex form(*m_lang);
    form.SetLanguage("DE");
    form.bbReindexaceClick();
    EXPECT_TRUE(form.Failures.isEmpty());
    // Max equal to Position means every step of the plain rebuild ran, 21 in all.
    EXPECT_EQ(form.amProcess->Max(), 21);
    EXPECT_EQ(form.amProcess->Position(), 21);
    EXPECT_EQ(form.amProcess->Text(), "Neuaufbau beendet");
    EXPECT_TRUE(messages.isEmpty());

    // Keeping chl.dbf open in this second table makes its rebuild fail, which is the one failure
    // the second run must report.
    platform::TTable held;
    held.SetDatabaseName(core::Run().DatabaseDir);
    held.SetTableName("chl.dbf");
    held.Open();
    form.AllTables = true;  // the reference tables are missing here: left out, not failed
    form.bbReindexaceClick();
    // Asking for all tables raises the count from 21 to 34. The skipped reference tables still
    // advance the meter, so Position reaches Max again.
    EXPECT_EQ(form.amProcess->Max(), 34);
    EXPECT_EQ(form.amProcess->Position(), 34);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Die Tabelle chl.dbf konnte nicht indiziert werden (")) << messages[0].toStdString();
}

TEST_F(BackupDialogsTest, AutomaticRebuildClosesItselfAndAnswersTheResult)
{
    // With nothing held, the automatic run reports success. Once NL.dbf is held open, it returns
    // false and reports that table in a message.
    EXPECT_TRUE(RunReindexDialog(*m_lang, "EN", false, nullptr));
    platform::TTable held;
    held.SetDatabaseName(core::Run().DatabaseDir);
    held.SetTableName("NL.dbf");
    held.Open();
    EXPECT_FALSE(RunReindexDialog(*m_lang, "EN", false, nullptr));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The table NL.dbf could not be indexed")) << messages[0].toStdString();
}

TEST_F(BackupDialogsTest, RefusedRestoreSaysWhyAndThatNothingChanged)
{
    QTemporaryDir out;
    const QString archive = out.filePath("zal20111205.cab");
    // The archive stores its only entry under a path that climbs out of the data folder, which the
    // restore must refuse.
    platform::WriteCabinet(archive, {{"../NL.DBF", core::Run().DatabaseDir + "NL.dbf"}});
    TfrmObnovaDat form(*m_lang, nullptr);
    form.SetLanguage("FR");
    // The zero-delay timer fires inside the file dialog's own event loop, which bbObnovaClick
    // opens. It picks the archive and accepts it there.
    QTimer::singleShot(0, [&] {
        form.OpenDialog1->selectFile(archive);
        static_cast<QDialog*>(form.OpenDialog1)->accept();
    });
    form.bbObnovaClick();
    ASSERT_EQ(messages.size(), 1);
    // The message shows the entry name with a backslash separator and states that the tables were
    // left untouched.
    EXPECT_EQ(messages[0].toStdString(), QString{"La sauvegarde contient un fichier qui n'y a pas sa place : ..\\NL.DBF\n"
                                    "Rien n'a été restauré ; vos tables sont inchangées."}.toStdString());
    EXPECT_EQ(form.result(), 0) << "the dialog stays open to try another archive";
}
