/*
 * Builds the backup dialog in code and takes its captions from the language table. The backup
 * button chooses an archive path and hands it with the database folder to BackupUserTables, whose
 * progress drives the meter. While the archive is written the title shows the wait text, and it is
 * put back only when the backup fails, since a backup that succeeds closes the dialog.
 */
#include "mainwindow/zalohadat.h"

#include "controls/ameter.h"
#include "core/fileroutines.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "mainwindow/backupdialogs.h"
#include "mainwindow/userbackup.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

TfrmZalohy::TfrmZalohy(platform::TTable& taLang, QWidget* parent) : platform::TDialogForm(parent), m_taLang(taLang)
{
    setObjectName(u"frmZalohy"_s);
    GroupBox1 = CreateComponent<QGroupBox>(u"GroupBox1"_s, this);
    rbDisketa = CreateComponent<QRadioButton>(u"rbDisketa"_s, GroupBox1);
    rbDisk = CreateComponent<QRadioButton>(u"rbDisk"_s, GroupBox1);
    bbZaloha = CreateComponent<QPushButton>(u"bbZaloha"_s, this);
    bbZpet = CreateComponent<QPushButton>(u"bbZpet"_s, this);
    amProcess = CreateComponent<controls::TAMeter>(u"amProcess"_s, this);
    SaveDialog1 = NewCabinetDialog(this, true);
    InsertComponent(SaveDialog1, u"SaveDialog1"_s);
    // The first choice starts checked, so a backup made without changing it goes through the file
    // dialog.
    rbDisketa->setChecked(true);
    amProcess->SetPercentage(true);
    amProcess->setMinimumSize(320, 20);

    auto* choices = new QVBoxLayout(GroupBox1);
    choices->addWidget(rbDisketa);
    choices->addWidget(rbDisk);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbZaloha);
    buttons->addWidget(bbZpet);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    layout->addWidget(amProcess);

    connect(bbZaloha, &QPushButton::clicked, this, &TfrmZalohy::bbZalohaClick);
    connect(bbZpet, &QPushButton::clicked, this, &QDialog::reject);
}

// Keys are looked up in section "backup" of the language table, in the language last given to
// SetLanguage.
QString TfrmZalohy::text(const QString& key) const
{
    return core::LangText(m_taLang, key, u"backup"_s, Language);
}

// The constructor sets no captions, so this must run before the dialog is shown.
void TfrmZalohy::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitle"_s));
    GroupBox1->setTitle(text(u"SType"_s));
    rbDisketa->setText(text(u"SDisketa"_s));
    rbDisk->setText(text(u"SDisk"_s));
    bbZaloha->setText(text(u"SBackup"_s));
    bbZpet->setText(text(u"SBack"_s));
}

// Both the maximum and the position are set on every call, so a total that changes is followed.
// Events are processed so the meter repaints, but user input is held back, so no second click can
// start another backup while the archive is written.
void TfrmZalohy::CABFile1CompressProgress(qint64 position, qint64 total)
{
    amProcess->SetMax(int(total));
    amProcess->SetPosition(int(position));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmZalohy::bbZalohaClick()
{
    const QString name = BackupArchiveName(QDate::currentDate());
    QString archivePath;
    if (rbDisketa->isChecked()) {
        SaveDialog1->setDirectory(core::Run().FloppyDir);
        SaveDialog1->selectFile(name);
        // A cancelled dialog or an empty selection returns before anything is written, so the
        // dialog stays open.
        if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
            return;
        archivePath = SaveDialog1->selectedFiles().front();
    } else {
        // The folder is created when it is missing. The name depends only on the date, so a second
        // backup on the same day replaces that day's archive.
        core::ForceDirs(core::Run().BackupDir);
        archivePath = core::AddBackslash(core::Run().BackupDir) + name;
    }
    // The caption is kept so that it can be put back if the backup fails.
    const QString caption = windowTitle();
    setWindowTitle(text(u"SWait"_s));
    try {
        BackupUserTables(core::Run().DatabaseDir, archivePath,
                         [this](qint64 position, qint64 total) { CABFile1CompressProgress(position, total); });
    } catch (const TUserDataError& error) {
        setWindowTitle(caption);
        platform::ShowMessage(UserDataErrorText(m_taLang, Language, error));
        return;
    }
    accept();
}

}  // namespace mainwindow
