// The main window's commands of the consignment notes: adding the current substance to a note and
// the list of notes. Each dialog is made, shown modally and freed here.
#include "mainwindow/frmadr.h"

#include "consignment/nlpridat.h"
#include "consignment/nlseznam.h"
#include "core/dmvelmar.h"
#include "core/environmenthazard.h"
#include "core/runsettings.h"

namespace mainwindow {

void TfrmADR::btnPDNLClick()
{
    if (!m_dmNL || !m_dm.taAdr.Active() || m_dm.taAdr.IsEmpty())
        return;
    consignment::TfrmNLPridat form(m_dm, *m_dmNL, this);
    form.SetLanguage(core::UILanguage);
    form.exec();
}

void TfrmADR::Sezamnkladnchlist1Click()
{
    if (!m_dmNL)
        return;
    const auto environmentTest = [this](const QString& un, const QString& nr) {
        bool environment = false;
        core::CheckEnvironmentHazard(m_dm.taAdr2, m_dm.taVety, m_dm.taIMDG, environment, QStringLiteral("CISLO"), nr, un);
        return environment;
    };
    consignment::TfrmNLSeznam form(m_dm, *m_dmNL, environmentTest, this);
    form.SetLanguage(core::UILanguage);
    form.exec();
}

}  // namespace mainwindow
