// The main window's commands of the accident reports: their list and a new report, on the menu of
// the other documents. Each window is made, shown modally and freed here.
#include "mainwindow/frmadr.h"

#include "checks/zonlist.h"
#include "checks/zonnew.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"

#include <QMenuBar>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the settings both accident windows get from the run state: the regulation year as text,
// taken from the chosen version index, the prefix of the chosen regulation set and the language of
// the names.
checks::TZONSettings accidentSettings(const core::TRunState& run)
{
    return {QString::number(core::RegVersions[run.RegVersionIndex]),
            core::RegulationSetPrefixes[run.RegulationSetIndex], run.NameLanguage};
}

}  // namespace

void TfrmADR::createAccidentMenu()
{
    // The menu and its actions start without text, and localizeAccidentMenu gives them their
    // captions, so it must run after this.
    miOtherDocuments = menuBar()->addMenu(QString());
    miOtherDocuments->setObjectName(u"miOtherDocuments"_s);
    miZONList = miOtherDocuments->addAction(QString(), this, [this] { miZONListClick(); });
    miZONList->setObjectName(u"miZONList"_s);
    miZONNew = miOtherDocuments->addAction(QString(), this, [this] { miZONNewClick(); });
    miZONNew->setObjectName(u"miZONNew"_s);
}

void TfrmADR::localizeAccidentMenu(const QString& language)
{
    const auto lang = [&](const QString& key) { return core::LangText(m_dm.taLang, key, u"main"_s, language); };
    miOtherDocuments->setTitle(lang(u"SOtherDocuments"_s));
    miZONList->setText(lang(u"SZONList"_s));
    miZONNew->setText(lang(u"SZONNew"_s));
}

void TfrmADR::miZONListClick()
{
    // Neither accident window can be made without the consignment data module, so the command then
    // does nothing.
    if (!m_dmNL)
        return;
    // The form lives on the stack, so it is freed when exec returns or when an exception leaves
    // the block. A std::exception from making or showing the window becomes a message box instead
    // of leaving the slot.
    try {
        checks::TfrmZONList form(*m_dmNL, accidentSettings(m_run), this);
        form.SetLanguage(m_run.UILanguage);
        form.exec();
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
}

void TfrmADR::miZONNewClick()
{
    if (!m_dmNL)
        return;
    try {
        checks::TfrmZONNew form(*m_dmNL, accidentSettings(m_run), this);
        form.SetLanguage(m_run.UILanguage);
        // The window is marked as starting a new report before it is shown.
        form.NewReport = true;
        form.Execute(0);
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
}

}  // namespace mainwindow
