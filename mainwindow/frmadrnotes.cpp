// The main window's commands of the consignment notes: adding the current substance to a note, the
// list of notes, backup, restore and the index rebuild. Each dialog is made, shown modally and freed here.
#include "mainwindow/frmadr.h"

#include "consignment/dmnl.h"
#include "consignment/nlpridat.h"
#include "consignment/nlseznam.h"
#include "core/dmvelmar.h"
#include "core/handleredge.h"
#include "core/runstate.h"
#include "mainwindow/obnovadat.h"
#include "mainwindow/reindex.h"
#include "mainwindow/zalohadat.h"

namespace mainwindow {

void TfrmADR::btnPDNLClick()
{
    if (!m_dmNL || !m_dm.taAdr.Active() || m_dm.taAdr.IsEmpty())
        return;
    consignment::TfrmNLPridat form(m_dm, *m_dmNL, this);
    form.SetLanguage(m_run.UILanguage);
    form.exec();
}

void TfrmADR::Sezamnkladnchlist1Click()
{
    if (!m_dmNL)
        return;
    consignment::TfrmNLSeznam form(m_dm, *m_dmNL, noteEnvironmentTest(), this);
    form.TemplateDir = m_run.DocDir;
    form.DocumentDir = m_run.PersonalDir;
    form.SetLanguage(m_run.UILanguage);
    form.exec();
}

void TfrmADR::miZalohaClick()
{
    TfrmZalohy form(m_dm.taLang, this);
    form.SetLanguage(m_run.UILanguage);
    form.exec();
}

void TfrmADR::miObnovaClick()
{
    TfrmObnovaDat form(m_dm.taLang, m_dmNL, this);
    form.SetLanguage(m_run.UILanguage);
    form.exec();
}

void TfrmADR::Reindextabuleknkladnchlist1Click()
{
    RunReindex(false);
}

bool TfrmADR::RunReindex(bool allTables)
{
    // The rebuild opens every table exclusive: the records module lets go of them meanwhile.
    const bool reopen = m_dmNL && m_dmNL->Opened;
    if (m_dmNL)
        m_dmNL->CloseTables();
    try {
        const bool rebuilt = RunReindexDialog(m_dm.taLang, m_run.UILanguage, allTables, this);
        if (reopen)
            m_dmNL->OpenTables();
        return rebuilt;
    } catch (const std::exception& error) {
        core::ReportHandlerError(m_dm.taLang, m_run.UILanguage, error);
        return false;
    }
}

}  // namespace mainwindow
