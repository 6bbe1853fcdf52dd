// The main window's commands that write notes: a new note in the editor, the address book, the
// under-limit calculator and the import of notes from an older installation. Each dialog is made,
// shown modally and freed here.
#include "mainwindow/frmadr.h"

#include "consignment/dmnl.h"
#include "consignment/nladresy.h"
#include "consignment/nlimport.h"
#include "consignment/nlnew.h"
#include "consignment/podlimit.h"
#include "core/dmvelmar.h"
#include "core/environmenthazard.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/messagebox.h"

#include <QMenu>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

// Adds the four note commands to miNL. Each action runs its handler through a member-function
// pointer, and `item` returns the action for storing in the matching member. The object name
// passed is the one shown, so btnPodlimit is named miPodlimit. translateNoteEditorCommands reads
// all four members, so it must run after this.
void TfrmADR::createNoteEditorCommands()
{
    const auto item = [this](const QString& name, void (TfrmADR::*handler)()) {
        // The text stays empty here and is filled by translateNoteEditorCommands. Giving `this` as
        // the context ties the connection's lifetime to the window.
        QAction* action = miNL->addAction(QString(), this, [this, handler] {
            // A failure of the tables reaches the user as a message, never the event loop.
            try {
                (this->*handler)();
            } catch (const std::exception& error) {
                platform::ShowMessage(QString::fromUtf8(error.what()));
            }
        });
        action->setObjectName(name);
        return action;
    };
    Zaloitnovnkladnlist1 = item(u"Zaloitnovnkladnlist1"_s, &TfrmADR::Zaloitnovnkladnlist1Click);
    Zobrazitseznamzkaznk1 = item(u"Zobrazitseznamzkaznk1"_s, &TfrmADR::Zobrazitseznamzkaznk1Click);
    btnPodlimit = item(u"miPodlimit"_s, &TfrmADR::btnPodlimitClick);
    miImport = item(u"miImport"_s, &TfrmADR::miImportClick);
}

void TfrmADR::translateNoteEditorCommands()
{
    // Each pair joins an action to the language key whose text() becomes its caption.
    const std::pair<QAction*, const char*> items[] = {{Zaloitnovnkladnlist1, "SMenuNewBill"},
                                                      {Zobrazitseznamzkaznk1, "SMenuAddressList"},
                                                      {btnPodlimit, "SMenuPodlimit"},
                                                      {miImport, "SMenuImport"}};
    for (const auto& [action, key] : items)
        action->setText(text(QLatin1String(key)));
}

// The callback takes the UN number first and the NR value second. It hands both, with the field
// name CISLO, to CheckEnvironmentHazard over taAdr2, taVety and taIMDG, which sets the flag by
// reference. The flag starts false, so the result stays false unless the check sets it.
std::function<bool(const QString&, const QString&)> TfrmADR::noteEnvironmentTest()
{
    return [this](const QString& un, const QString& nr) {
        bool environment = false;
        core::CheckEnvironmentHazard(m_dm.taAdr2, m_dm.taVety, m_dm.taIMDG, environment, u"CISLO"_s, nr, un);
        return environment;
    };
}

// Does nothing without the records module. Otherwise it opens that module's tables if they are not
// open yet. The address, limit and import commands below skip this step and pass the module as it
// is.
void TfrmADR::Zaloitnovnkladnlist1Click()
{
    if (!m_dmNL)
        return;
    if (!m_dmNL->Opened)
        m_dmNL->OpenTables();
    consignment::TfrmNLNew form(m_dm, *m_dmNL, noteEnvironmentTest(), this);
    form.SetLanguage(m_run.UILanguage);
    // Both settings are made before exec, because exec blocks until the editor closes.
    form.IsNew = true;
    form.ClearItemQuery();
    form.exec();
}

void TfrmADR::Zobrazitseznamzkaznk1Click()
{
    if (!m_dmNL)
        return;
    consignment::TfrmAdresyFind form(m_dm, *m_dmNL, this);
    form.SetLanguage(m_run.UILanguage);
    form.exec();
}

void TfrmADR::btnPodlimitClick()
{
    if (!m_dmNL)
        return;
    consignment::TfrmPodlimit form(m_dm, *m_dmNL, this);
    form.SetLanguage(m_run.UILanguage);
    form.exec();
}

void TfrmADR::miImportClick()
{
    if (!m_dmNL)
        return;
    // The path is joined without a separator, so ProgramFilesPath must end with one for adr.ini to
    // be found under Velmar2009.
    consignment::TfrmNLImport form(m_dm, *m_dmNL, m_run.ProgramFilesPath + u"Velmar2009/adr.ini"_s, this);
    form.SetLanguage(m_run.UILanguage);
    form.exec();
}

}  // namespace mainwindow
