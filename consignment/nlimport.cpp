/*
 * Dialog that imports notes from an older data folder into the run's database folder. The folder
 * field can be prefilled from a value read from the given INI file, and the checkbox decides
 * whether archived notes come too. Button1Click closes the record tables and runs ImportNotes with
 * a progress callback. It then reopens the tables if they were open and reports the counts or the
 * error.
 */
#include "consignment/nlimport.h"

#include "consignment/dmnl.h"
#include "consignment/noteimport.h"
#include "controls/fileedit.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

TfrmNLImport::TfrmNLImport(core::Tdm& dm, TdmNL& dmNL, const QString& olderConfigFile, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL)
{
    setObjectName(u"frmNLImport"_s);
    auto* layout = new QVBoxLayout(this);
    Label1 = CreateComponent<QLabel>(u"Label1"_s, this);
    FileEdit1 = CreateComponent<controls::TFileEdit>(u"FileEdit1"_s, this);
    FileEdit1->SetFileEditType(controls::feDirectory);
    FileEdit1->setMinimumWidth(420);
    Label1->setBuddy(FileEdit1);
    cbImportArchiv = CreateComponent<QCheckBox>(u"cbImportArchiv"_s, this);
    ProgressBar1 = CreateComponent<QProgressBar>(u"ProgressBar1"_s, this);
    ProgressBar1->setValue(0);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, FileEdit1, cbImportArchiv, ProgressBar1})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button1 = CreateComponent<QPushButton>(u"Button1"_s, this);
    Button2 = CreateComponent<QPushButton>(u"Button2"_s, this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // An empty path leaves the folder field blank.
    if (!olderConfigFile.isEmpty())
        FileEdit1->setText(platform::TIniFile(olderConfigFile).ReadString(u"Dir"_s, u"Server"_s, QString()));
}

QString TfrmNLImport::text(const QString& key, const QString& lineBreak) const
{
    // All texts come from the main section; lineBreak is passed through to LangText.
    return core::LangText(m_dm.taLang, key, u"main"_s, m_language, lineBreak);
}

void TfrmNLImport::SetLanguage(const QString& language)
{
    m_language = language;
    setWindowTitle(text(u"SImportTitle"_s));
    Label1->setText(text(u"SImportLabel"_s));
    Button1->setText(text(u"SImport"_s));
    Button2->setText(text(u"SBack"_s));
    cbImportArchiv->setText(text(u"SImportArchiv"_s));
}

void TfrmNLImport::Button1Click()
{
    // The older folder may be written the Windows way, with backslashes.
    const QString folder = QDir::fromNativeSeparators(FileEdit1->text().trimmed().replace(u'\\', u'/'));
    // Remembered before closing, so each of the three exits reopens the tables only if they were
    // open.
    const bool reopen = m_dmNL.Opened;
    m_dmNL.CloseTables();
    try {
        const TImportResult result = ImportNotes(folder, core::Run().DatabaseDir, cbImportArchiv->isChecked(),
                                                 [this](int done, int total) {
                                                     ProgressBar1->setMaximum(total);
                                                     ProgressBar1->setValue(done);
                                                     // Sets the bar's range and value on each call and
                                                     // handles pending events except user input, so the
                                                     // bar repaints while clicks and keys wait.
                                                     QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                                 });
        if (reopen)
            m_dmNL.OpenTables();
        platform::ShowMessage(platform::formatReportText(
            text(u"SImportDone"_s),
            {QString::number(result.notes), QString::number(result.items), QString::number(result.addresses),
             result.skipped.isEmpty() ? u"0"_s : result.skipped.join(u", "_s)}));
        accept();
    } catch (const TNoImportData&) {
        if (reopen)
            m_dmNL.OpenTables();
        platform::ShowMessage(text(u"SImportNoData"_s));
    } catch (const std::exception& error) {
        if (reopen)
            m_dmNL.OpenTables();
        // The error text is inserted into the message, which is fetched with \r\n as its line
        // break; the dialog stays open for another try.
        platform::ShowMessage(
            platform::formatReportText(text(u"SImportFailed"_s, u"\r\n"_s), {QString::fromUtf8(error.what())}));
    }
}

}  // namespace consignment
