// The main window's commands of the roadside check lists: a new check list in the form of the
// interface language, and the list of check lists. Each window is made, shown modally and freed here.
#include "mainwindow/frmadr.h"

#include "checks/checklist.h"
#include "checks/chllist.h"
#include "consignment/dmnl.h"
#include "consignment/formedge.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/messagebox.h"

#include <QMenuBar>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

checks::TChlRun checkListRun(const core::TRunState& run)
{
    return {run.LanguageIndex, run.RegVersionIndex, run.RegulationSetIndex, run.ProgramDir};
}

}  // namespace

void TfrmADR::createCheckMenu()
{
    miKontrola = menuBar()->addMenu(QString());
    miKontrola->setObjectName(u"miKontrola"_s);
    Nov1 = miKontrola->addAction(QString(), this, [this] { Nov1Click(); });
    Nov1->setObjectName(u"Nov1"_s);
    Seznam1 = miKontrola->addAction(QString(), this, [this] { Seznam1Click(); });
    Seznam1->setObjectName(u"Seznam1"_s);
}

void TfrmADR::localizeCheckMenu(const QString& language)
{
    const auto lang = [&](const QString& key) { return core::LangText(m_dm.taLang, key, u"main"_s, language); };
    miKontrola->setTitle(lang(u"SMenuCheckList"_s));
    Nov1->setText(lang(u"SMenuCheckListList"_s));
    Seznam1->setText(lang(u"SMenuCheckListNew"_s));
    // English and French have no check-list form; the Polish one is not part of the program yet.
    Seznam1->setEnabled(checks::HasCheckListForm(m_run.LanguageIndex));
}

void TfrmADR::Seznam1Click()
{
    if (!m_dmNL || !checks::HasCheckListForm(m_run.LanguageIndex))
        return;
    consignment::RunGuarded([this] {
        if (!m_dmNL->Opened)
            m_dmNL->OpenTables();
        checks::TfrmCheckList form(m_dm, *m_dmNL, checkListRun(m_run), this);
        form.SetLanguage(m_run.UILanguage);
        form.NewCheckList();
        form.exec();
    });
}

void TfrmADR::Nov1Click()
{
    if (!m_dmNL)
        return;
    consignment::RunGuarded([this] {
        checks::TfrmChlList form(m_dm, *m_dmNL, checkListRun(m_run), this);
        form.SetLanguage(m_run.UILanguage);
        form.exec();
    });
}

}  // namespace mainwindow
