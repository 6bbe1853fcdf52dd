/*
 * Builds the restore dialog and carries out a restore. The constructor lays out the two buttons
 * above the meter and connects them, and SetLanguage fills the captions from the language table. A
 * click on the restore button asks for an archive in the backup folder and passes it to restore
 * inside core::AtHandlerEdge. restore lets RestoreUserTables close the records module's tables
 * through a callback, remembering whether they were open. It then rebuilds the indexes and reopens
 * the tables only if they had been open; the dialog closes with accept after the tables have been
 * replaced, and stays open after a TUserDataError.
 */
#include "mainwindow/obnovadat.h"

#include "consignment/dmnl.h"
#include "controls/ameter.h"
#include "core/handleredge.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "mainwindow/backupdialogs.h"
#include "mainwindow/reindex.h"
#include "mainwindow/userbackup.h"
#include "platform/messagebox.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

TfrmObnovaDat::TfrmObnovaDat(platform::TTable& taLang, consignment::TdmNL* dmNL, QWidget* parent)
    : platform::TDialogForm(parent), m_taLang(taLang), m_dmNL(dmNL)
{
    setObjectName(u"frmObnovaDat"_s);
    bbObnova = CreateComponent<QPushButton>(u"bbObnova"_s, this);
    bbZpet = CreateComponent<QPushButton>(u"bbZpet"_s, this);
    amProcess = CreateComponent<controls::TAMeter>(u"amProcess"_s, this);
    OpenDialog1 = NewCabinetDialog(this, false);
    InsertComponent(OpenDialog1, u"OpenDialog1"_s);
    amProcess->SetPercentage(true);
    amProcess->setMinimumSize(320, 20);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbObnova);
    buttons->addWidget(bbZpet);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(amProcess);

    connect(bbObnova, &QPushButton::clicked, this, &TfrmObnovaDat::bbObnovaClick);
    connect(bbZpet, &QPushButton::clicked, this, &QDialog::reject);
}

// Keys are looked up in the "backup" section in the current Language, so SetLanguage has to set
// Language before any caption is read.
QString TfrmObnovaDat::text(const QString& key) const
{
    return core::LangText(m_taLang, key, u"backup"_s, Language);
}

void TfrmObnovaDat::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitleRestore"_s));
    bbObnova->setText(text(u"SRestore"_s));
    bbZpet->setText(text(u"SBack"_s));
}

void TfrmObnovaDat::bbObnovaClick()
{
    setWindowTitle(text(u"SWorking"_s));
    OpenDialog1->setDirectory(core::Run().BackupDir);
    // A cancelled dialog or an empty selection returns here, before any table is touched.
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty())
        return;
    // Only the first selected file is restored.
    core::AtHandlerEdge(m_taLang, Language, [&] { restore(OpenDialog1->selectedFiles().front()); });
}

void TfrmObnovaDat::restore(const QString& archivePath)
{
    // reopen stays false until the callback has run, so a failure before the tables were closed,
    // or a run without the records module, reopens nothing.
    bool reopen = false;
    const auto reopenTables = [&] {
        if (reopen)
            m_dmNL->OpenTables();
    };
    try {
        // The callback closes the tables only when a records module exists, and notes beforehand
        // whether they were open.
        RestoreUserTables(core::Run().DatabaseDir, archivePath, [&] {
            if (!m_dmNL)
                return;
            reopen = m_dmNL->Opened;
            m_dmNL->CloseTables();
        });
    } catch (const TUserDataError& error) {
        platform::ShowMessage(UserDataErrorText(m_taLang, Language, error) + u"\n"_s + text(u"SRestoreFailed"_s));
        reopenTables();
        return;
    }
    // The rebuild runs while the tables are still closed; they are reopened only afterwards.
    const bool rebuilt = RunReindexDialog(m_taLang, Language, false, this);
    reopenTables();
    // A failed rebuild has named its tables already.
    if (rebuilt)
        platform::ShowMessage(text(u"SRestoreDone"_s));
    // The dialog is accepted whether or not the rebuild succeeded, because the tables have already
    // been replaced.
    accept();
}

}  // namespace mainwindow
