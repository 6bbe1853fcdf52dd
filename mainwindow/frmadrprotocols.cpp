// The main window's commands of the vehicle check protocols: a new protocol and the list of them.
// The protocols are a Czech inspection form: their commands are offered in Czech, English and French.
#include "mainwindow/frmadr.h"

#include "checks/protlist.h"
#include "checks/protocol2012.h"
#include "consignment/dmnl.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"

#include <QMenu>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Bundles the interface language and the inspection authority from the run state. Both protocol
// dialogs get it in the same form.
checks::TProtocolSettings protocolSettings(const core::TRunState& run)
{
    return {run.UILanguage, run.InspectionAuthority};
}

}  // namespace

void TfrmADR::createProtocolItems()
{
    // These connections carry no exception guard. Each click handler below catches on its own
    // instead.
    miProtKontrVoz = miNL->addAction(QString(), this, [this] { miProtKontrVozClick(); });
    miProtKontrVoz->setObjectName(u"miProtKontrVoz"_s);
    miSeznamProtokolu = miNL->addAction(QString(), this, [this] { miSeznamProtokoluClick(); });
    miSeznamProtokolu->setObjectName(u"miSeznamProtokolu"_s);
}

void TfrmADR::localizeProtocolItems(const QString& language)
{
    miProtKontrVoz->setText(core::LangText(m_dm.taLang, u"SMenuProtocol"_s, u"main"_s, language));
    miSeznamProtokolu->setText(core::LangText(m_dm.taLang, u"SMenuProtocolList"_s, u"main"_s, language));
    // Hidden for DE, SK and PL; shown for every other language code.
    const bool shown = language != u"DE" && language != u"SK" && language != u"PL";
    miProtKontrVoz->setVisible(shown);
    miSeznamProtokolu->setVisible(shown);
}

void TfrmADR::miProtKontrVozClick()
{
    if (!m_dmNL)
        return;
    try {
        checks::TfrmProtocol2012 form(m_dm, *m_dmNL, protocolSettings(m_run), this);
        // NewProtocol runs before exec, so the dialog opens on a fresh protocol. An exception from
        // the constructor, NewProtocol or exec ends up as a message.
        form.NewProtocol();
        form.exec();
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
}

void TfrmADR::miSeznamProtokoluClick()
{
    if (!m_dmNL)
        return;
    try {
        // Unlike the new-protocol command, the list is shown without any preparing call.
        checks::TfrmProtList form(m_dm, *m_dmNL, protocolSettings(m_run), this);
        form.exec();
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
}

}  // namespace mainwindow
