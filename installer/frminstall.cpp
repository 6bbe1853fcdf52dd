/*
 * Builds the four wizard pages in code. Each page is a vertical layout inside the stacked widget,
 * with a bold title whose text key is stored as a property, and LoadLanguage then fills every text
 * from the installer texts. The buttons move through the pages: Next goes to the folders page.
 * Install runs Install with a request built from the edits; it then shows the finish page, or
 * after an error the folders page again. Finish creates the chosen links and closes. Questions go
 * through ask, which SetAnswers can replace for scripted runs, and closing asks for confirmation
 * until the run has finished.
 */
#include "installer/frminstall.h"

#include "controls/fileedit.h"
#include "core/askokcancel.h"
#include "installer/installation.h"
#include "installer/installerror.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace installer {

using namespace Qt::Literals::StringLiterals;

TfrmInstall::TfrmInstall(const TInstallEnvironment& environment, QWidget* parent)
    : platform::TForm(parent), m_environment(environment)
{
    setObjectName(u"frmInstall"_s);
    createComponents();
    // The default program folder can only be set once createComponents has made the edit.
    edDir1->setText(m_environment.DefaultProgramDir());
    // Only the administrator can give a folder to a group of other users.
    cbMult->setChecked(m_environment.administrator);
    cbMult->setVisible(m_environment.administrator);
    lblInfo2->setVisible(m_environment.administrator);
    // Called directly because the clicked signal comes only from the user; this fills edDir2 for
    // the starting state of the box.
    cbMultClick();
    // Texts are loaded after all widgets exist, because LoadLanguage sets text on each of them.
    LoadLanguage();
    Panels->setCurrentWidget(pnlWelcome);
}

QWidget* TfrmInstall::panel(const QString& name, const QString& titleKey)
{
    auto* page = CreateComponent<QWidget>(name, Panels);
    auto* layout = new QVBoxLayout(page);
    // The label's name is "lbl" plus the key without its first letter: "STitle1" gives
    // "lblTitle1". The textKey property lets LoadLanguage find the title again.
    auto* title = CreateComponent<QLabel>(u"lbl"_s + titleKey.mid(1), page);
    QFont font = title->font();
    font.setBold(true);
    // The title's font is 1.4 times the label's default size.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    title->setProperty("textKey", titleKey);
    layout->addWidget(title);
    Panels->addWidget(page);
    return page;
}

void TfrmInstall::createComponents()
{
    auto* outer = new QVBoxLayout(this);
    Panels = CreateComponent<QStackedWidget>(u"Panels"_s, this);
    outer->addWidget(Panels);
    // The cast relies on every page having the QVBoxLayout that panel gives it. The stretch pushes
    // the row to the bottom, and the row's own stretch pushes the buttons to the right.
    const auto buttonRow = [](QWidget* page, std::initializer_list<QWidget*> buttons) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (QWidget* button : buttons)
            row->addWidget(button);
        static_cast<QVBoxLayout*>(page->layout())->addStretch();
        static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
    };

    pnlWelcome = panel(u"pnlWelcome"_s, u"STitle1"_s);
    lblInfo1 = CreateComponent<QLabel>(u"lblInfo1"_s, pnlWelcome);
    lblInfo1->setWordWrap(true);
    lblInfo1->setTextFormat(Qt::RichText);
    pnlWelcome->layout()->addWidget(lblInfo1);
    bbKonec = CreateComponent<QPushButton>(u"bbKonec"_s, pnlWelcome);
    // Escape closes the window, which still goes through closeEvent's question.
    bbKonec->setShortcut(Qt::Key_Escape);
    bbNext = CreateComponent<QPushButton>(u"bbNext"_s, pnlWelcome);
    bbNext->setDefault(true);
    buttonRow(pnlWelcome, {bbKonec, bbNext});
    connect(bbKonec, &QPushButton::clicked, this, &TfrmInstall::bbKonecClick);
    connect(bbNext, &QPushButton::clicked, this, &TfrmInstall::bbNextClick);

    pnlFolders = panel(u"pnlFolders"_s, u"STitle2"_s);
    // Each folder gets a caption and a directory edit, returned as a pair for std::tie.
    const auto folderBox = [this](const QString& label, const QString& edit) {
        auto* caption = CreateComponent<QLabel>(label, pnlFolders);
        auto* box = CreateComponent<controls::TFileEdit>(edit, pnlFolders);
        box->SetFileEditType(controls::feDirectory);
        pnlFolders->layout()->addWidget(caption);
        pnlFolders->layout()->addWidget(box);
        return std::pair{caption, box};
    };
    std::tie(lblDir1, edDir1) = folderBox(u"lblDir1"_s, u"edDir1"_s);
    std::tie(lblDir2, edDir2) = folderBox(u"lblDir2"_s, u"edDir2"_s);
    cbMult = CreateComponent<QCheckBox>(u"cbMult"_s, pnlFolders);
    lblInfo2 = CreateComponent<QLabel>(u"lblInfo2"_s, pnlFolders);
    lblInfo2->setWordWrap(true);
    pnlFolders->layout()->addWidget(cbMult);
    pnlFolders->layout()->addWidget(lblInfo2);
    btnInstall = CreateComponent<QPushButton>(u"btnInstall"_s, pnlFolders);
    buttonRow(pnlFolders, {btnInstall});
    connect(cbMult, &QCheckBox::clicked, this, &TfrmInstall::cbMultClick);
    connect(btnInstall, &QPushButton::clicked, this, &TfrmInstall::btnInstallClick);

    pnlCopy = panel(u"pnlCopy"_s, u"STitle3"_s);
    lblFile = CreateComponent<QLabel>(u"lblFile"_s, pnlCopy);
    pbProgress = CreateComponent<QProgressBar>(u"pbProgress"_s, pnlCopy);
    pnlCopy->layout()->addWidget(lblFile);
    pnlCopy->layout()->addWidget(pbProgress);
    bbNext2 = CreateComponent<QPushButton>(u"bbNext2"_s, pnlCopy);
    // The copy page's button starts disabled; btnInstallClick switches pages by itself.
    bbNext2->setEnabled(false);
    buttonRow(pnlCopy, {bbNext2});

    pnlFinish = panel(u"pnlFinish"_s, u"STitle4"_s);
    cbDesktop = CreateComponent<QCheckBox>(u"cbDesktop"_s, pnlFinish);
    cbStart = CreateComponent<QCheckBox>(u"cbStart"_s, pnlFinish);
    // Both kinds of link are offered as chosen by default.
    cbDesktop->setChecked(true);
    cbStart->setChecked(true);
    pnlFinish->layout()->addWidget(cbDesktop);
    pnlFinish->layout()->addWidget(cbStart);
    btnFinish = CreateComponent<QPushButton>(u"btnFinish"_s, pnlFinish);
    buttonRow(pnlFinish, {btnFinish});
    connect(btnFinish, &QPushButton::clicked, this, &TfrmInstall::btnFinishClick);

    resize(600, 400);
}

void TfrmInstall::LoadLanguage()
{
    // The texts come from the medium's folder in the environment's language; everything below
    // reads from them.
    m_texts = TInstallTexts::Load(m_environment.medium.folder, m_environment.language);
    setWindowTitle(m_texts.Text(u"STitle"_s));
    // Only labels with a textKey property are titles; every other label gives an empty key and is
    // skipped.
    for (QLabel* title : findChildren<QLabel*>())
        if (const QString key = title->property("textKey").toString(); !key.isEmpty())
            title->setText(m_texts.Text(key));
    lblInfo1->setText(m_texts.Text(u"SInfo1"_s));
    bbKonec->setText(m_texts.Text(u"SClose"_s));
    bbKonec->setToolTip(m_texts.Text(u"SCloseHint"_s));
    bbNext->setText(m_texts.Text(u"SNext"_s));
    bbNext->setToolTip(m_texts.Text(u"SNextHint"_s));
    lblDir1->setText(m_texts.Text(u"SDir1"_s));
    lblDir2->setText(m_texts.Text(u"SDir2"_s));
    cbMult->setText(m_texts.Text(u"SMultiUser"_s));
    // SInfo2 takes the group as an argument, which is why SetGroup sets this text again.
    lblInfo2->setText(m_texts.Text(u"SInfo2"_s, m_group));
    btnInstall->setText(m_texts.Text(u"SInstall"_s));
    bbNext2->setText(m_texts.Text(u"SNext2"_s));
    cbDesktop->setText(m_texts.Text(u"SOnDesktop"_s));
    cbStart->setText(m_texts.Text(u"SOnStart"_s));
    btnFinish->setText(m_texts.Text(u"SFinish"_s));
}

void TfrmInstall::SetGroup(const QString& group)
{
    m_group = group;
    lblInfo2->setText(m_texts.Text(u"SInfo2"_s, m_group));
}

bool TfrmInstall::ask(const QString& key, bool defaultOk)
{
    // A scripted answer skips the dialog entirely, and defaultOk is then ignored.
    if (m_answers)
        return m_answers(key);
    return core::AskOkCancel(m_texts.Text(key), m_texts.Text(u"SYes"_s), m_texts.Text(u"SNo"_s), QString(),
                             defaultOk ? core::TDefaultAnswer::Ok : core::TDefaultAnswer::Cancel);
}

void TfrmInstall::bbNextClick()
{
    Panels->setCurrentWidget(pnlFolders);
}

void TfrmInstall::bbKonecClick()
{
    close();
}

void TfrmInstall::closeEvent(QCloseEvent* event)
{
    // Once btnFinishClick has set m_finished, the window closes without a question; otherwise
    // SQuestion is asked with OK as the default.
    if (m_finished || ask(u"SQuestion"_s, true))
        event->accept();
    else
        event->ignore();
}

void TfrmInstall::cbMultClick()
{
    // Every click resets the data folder to the default for the new state, replacing whatever the
    // user typed there.
    edDir2->setText(m_environment.DefaultDataDir(cbMult->isChecked()));
}

void TfrmInstall::CABFile1DecompressProgress(const QString& name, qint64 position, qint64 total)
{
    // The maximum is set on every call, since the total arrives together with each progress
    // report.
    pbProgress->setMaximum(int(total));
    pbProgress->setValue(int(position));
    lblFile->setText(name);
    // The window stays responsive while the cabinet unpacks.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmInstall::btnInstallClick()
{
    TInstallRequest request;
    request.medium = m_environment.medium;
    request.programDir = edDir1->text();
    request.dataDir = edDir2->text();
    // Shared needs both the administrator and the checked box; btnFinishClick uses the same
    // condition, so the menu folder matches the installation.
    request.shared = m_environment.administrator && cbMult->isChecked();
    request.group = m_group;
    request.tempDir = m_environment.tempDir;
    request.language = m_environment.language;
    // Kept unless the user asks otherwise: the default answer keeps the data.
    request.replaceUserData = [this] { return ask(u"SQuestionData"_s, false); };
    request.progress = [this](const QString& name, qint64 position, qint64 total) {
        CABFile1DecompressProgress(name, position, total);
    };
    // The copy page is shown before Install so that progress reports land on it.
    Panels->setCurrentWidget(pnlCopy);
    try {
        Install(request);
    } catch (const TInstallError& error) {
        // Nothing of the attempt stays, so the folders can be chosen again.
        Panels->setCurrentWidget(pnlFolders);
        // The error's message is put into the SFailed text.
        platform::ShowMessage(m_texts.Text(u"SFailed"_s, error.Message()));
        return;
    }
    // m_installed is set only after Install has returned without an error.
    m_installed = true;
    Panels->setCurrentWidget(pnlFinish);
}

void TfrmInstall::btnFinishClick()
{
    const bool shared = m_environment.administrator && cbMult->isChecked();
    TLinkRequest links;
    links.names = {m_environment.medium.EditionPrefix(), m_environment.medium.EditionName(),
                   m_texts.Text(u"SPredpisy"_s), m_texts.Text(u"SObaly"_s)};
    links.programDir = edDir1->text();
    // An unchecked box leaves the folder empty, and CreateLinks skips empty folders.
    if (cbDesktop->isChecked())
        links.desktopDir = m_environment.desktopDir;
    if (cbStart->isChecked())
        links.menuDir = m_environment.MenuDir(shared);
    try {
        CreateLinks(links);
    } catch (const TInstallError& error) {
        // A failed link is only reported; the installation stays, and the wizard still finishes
        // and closes.
        platform::ShowMessage(m_texts.Text(u"SLinkFailed"_s, error.Message()));
    }
    // Set before close so that closeEvent does not ask again.
    m_finished = true;
    close();
}

}  // namespace installer
