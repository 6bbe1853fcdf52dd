#include "mainwindow/frmadr.h"

#include "consignment/dmnl.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/obnovadat.h"
#include "mainwindow/userbackup.h"
#include "mainwindow/zalohadat.h"
#include "platform/dbase/dbftable.h"
#include "platform/messagebox.h"
#include "velmarfixture.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

QStringList noteIds(const QString& folder)
{
    // Reads NL.dbf straight from disk, bypassing the open records, and returns the IDs of
    // undeleted rows. Record numbers run from 1 to recordCount.
    const auto notes = platform::DbfTable::open(platform::DbfTable::resolvePath(folder + "NL.dbf"));
    QStringList ids;
    for (int r = 1; r <= notes->recordCount(); ++r)
        if (!notes->isDeleted(r))
            ids << notes->value(r, notes->fieldIndex(u"ID")).toString();
    return ids;
}

}  // namespace

TEST(FrmAdrBackup, MenuBacksUpRestoresAndRebuildsWhileTheRecordsAreOpen)
{
    // Backs up the notes from the menu, adds a note, restores the backup, and then rebuilds the
    // indexes, all while the records module stays attached to the window. A repeating timer drives
    // every modal dialog: it chooses disk backup and clicks once, clicks restore through a queued
    // call, and answers the file dialog with the archive. A dialog still open on a later tick is
    // rejected. The notes are read from the file itself, so the restore is checked on disk as well
    // as through the reopened records module.
    core::InitSpecialFolders();
    VelmarFolders folders;
    core::Run().ProgramDir = folders.programDir();
    core::Run().RegulationSetIndex = 0;
    core::Run().RegVersionIndex = core::ProductYearIndex;
    core::Run().DebugLogEnabled = false;
    QTemporaryDir backups;
    // The backup folder is set in the user ini, so the archive path is known before the backup
    // runs.
    folders.writeUserIni(QString("[Lang]\nLanguage=CZ\n[Dir]\nZalohy=%1/\n").arg(backups.path()));
    core::Tdm dm;
    TfrmADR window(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
    window.show();
    consignment::TdmNL dmNL;
    window.SetRecords(dmNL);
    // The menu's rebuild goes back through the window, which releases and reopens the records.
    dmNL.SetReindex([&](bool allTables) { return window.RunReindex(allTables); });
    EXPECT_EQ(window.miZaloha->text(), "Zálohování nákladních listů");
    EXPECT_EQ(window.miObnova->text(), "Obnova nákladních listů ze záloh");
    EXPECT_EQ(window.Reindextabuleknkladnchlist1->text(), "Reindex tabulek nákladních listů");

    ASSERT_TRUE(dmNL.OpenTables());
    dmNL.taNLSeznam.Append();
    dmNL.taNLSeznam.FieldByName("ID")->SetAsString("2024/001");
    dmNL.taNLSeznam.Post();
    // The archive name is derived from today's date, the same way the backup names it.
    const QString archive = backups.path() + "/" + BackupArchiveName(QDate::currentDate());

    QStringList messages;
    platform::SetMessageSink([&](const QString& text) { messages << text; });
    QTimer answer;
    QList<QWidget*> started;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Each dialog is started once; one still open after that has refused, and is closed.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* backup = qobject_cast<TfrmZalohy*>(modal)) {
            backup->rbDisk->setChecked(true);
            // The first sight of the dialog starts the backup. If the same dialog is still active
            // on a later tick, it is dismissed so the trigger returns.
            started.contains(backup) ? backup->reject() : backup->bbZaloha->click();
            started << backup;
        } else if (auto* restore = qobject_cast<TfrmObnovaDat*>(modal)) {
            // Queued: the click opens a file dialog, and this timer does not fire while its slot runs.
            if (started.contains(restore))
                restore->reject();
            else
                QMetaObject::invokeMethod(restore->bbObnova, &QPushButton::click, Qt::QueuedConnection);
            started << restore;
        } else if (auto* choose = qobject_cast<QFileDialog*>(modal)) {
            choose->selectFile(archive);
            // The file dialog is answered with the archive written by the backup.
            static_cast<QDialog*>(choose)->accept();
        }
    });
    answer.start(10);
    window.miZaloha->trigger();
    ASSERT_TRUE(QFile::exists(archive));

    dmNL.taNLSeznam.Append();
    dmNL.taNLSeznam.FieldByName("ID")->SetAsString("2024/002");
    dmNL.taNLSeznam.Post();
    // Both notes are on disk before the restore.
    ASSERT_EQ(noteIds(folders.dataDir()), QStringList({"2024/001", "2024/002"}));

    window.miObnova->trigger();
    // The restore brings back the single backed-up note and reports one Czech message. The records
    // module must be open again afterwards.
    EXPECT_EQ(messages, QStringList{"Data byla obnovena ze zálohy."});
    EXPECT_EQ(noteIds(folders.dataDir()), QStringList{"2024/001"});
    ASSERT_TRUE(dmNL.Opened) << "the records were not opened again";
    dmNL.taNLSeznam.First();
    EXPECT_EQ(dmNL.taNLSeznam.FieldByName("ID")->AsString(), "2024/001");

    // The rebuild from the menu lets go of the records and takes them up again.
    window.Reindextabuleknkladnchlist1->trigger();
    answer.stop();
    platform::SetMessageSink({});
    // The rebuild adds no message, so the restore message is still the only one, and the records
    // are active again.
    EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(dmNL.Opened);
    EXPECT_TRUE(dmNL.taNLSeznam.Active());
}
