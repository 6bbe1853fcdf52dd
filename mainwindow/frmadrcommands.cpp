// The commands of the main window that start the regulations or packagings viewer, and which
// commands the installation can offer: a viewer that is not in the program folder, or a view that
// is not built, leaves its command disabled rather than silently inert.
#include "mainwindow/frmadr.h"

#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"

#include <QToolButton>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

void TfrmADR::createCommands()
{
    connect(btnPodMno, &QToolButton::clicked, this, [this] { guarded([&] { openRegulation(u"1.1.3.6"_s); }); });
    connect(btnNVMVU, &QToolButton::clicked, this, [this] { guarded([&] { openRegulation(u"7.5.1"_s); }); });
}

void TfrmADR::applyCommandAvailability()
{
    const bool regulations = core::CompanionInstalled(core::ProgramRegulationsViewer);
    btnPredpisy->setEnabled(regulations);
    btnObaly->setEnabled(core::CompanionInstalled(core::ProgramPackagingsViewer));
    // These keep the state the entry gives them while the viewer is there.
    if (!regulations)
        for (QToolButton* button : {btnPodMno, btnNVMVU})
            button->setEnabled(false);
    // The synonyms, standard liquids, agreements and emergency guide have no view yet.
    for (QToolButton* button : {btnSynonyma, btnAssList, btnMD2, btnErg2})
        button->setEnabled(false);
}

void TfrmADR::openRegulation(const QString& paragraph)
{
    core::OpenRegulation(paragraph, m_run.UILanguage, core::RegVersions[m_run.RegVersionIndex],
                         core::RegulationSetLetters[m_run.RegulationSetIndex], -1,
                         core::LangText(m_dm.taLang, u"SCompanionNotStarted"_s, u"companions"_s, m_run.UILanguage));
}

void TfrmADR::openPackaging(const QString& code)
{
    const auto text = [this](const QString& key) {
        return core::LangText(m_dm.taLang, key, u"companions"_s, m_run.UILanguage);
    };
    core::OpenPackaging(code, m_run.UILanguage, core::RegVersions[m_run.RegVersionIndex],
                        text(u"SPackagingsViewerNoAnswer"_s), text(u"SCompanionNotStarted"_s));
}

}  // namespace mainwindow
