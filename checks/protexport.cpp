/*
 * Writes the protocol under taProt's cursor to a PDF with consignment::SaveReportAsPdf. It passes
 * a route naming the file and folder, a callback that builds the report and a lookup for dialog
 * texts.
 */
#include "checks/protexport.h"

#include "checks/protreports.h"
#include "consignment/dmnl.h"
#include "consignment/savereportaspdf.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"

#include <QStandardPaths>

namespace checks {

using namespace Qt::Literals::StringLiterals;

bool ExportProtocolToPdf(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings)
{
    platform::TTable& prot = dmNL.taProt;
    // With no protocol it returns false before any dialog.
    if (prot.IsEmpty())
        return false;
    const int id = prot.FieldByName(u"ID"_s)->AsInteger();
    const QString version = prot.FieldByName(u"VERSION"_s)->AsString().trimmed();
    const consignment::TRouteText text = [&](const QString& key, const QString& section) {
        return core::LangText(dm.taLang, key, section, settings.language);
    };
    // The route's messages are the note list's; the name is the protocol's own.
    const consignment::TPdfRoute route{
        u"cl_"_s, text(u"SPdfProtocolName"_s, u"protocol"_s) + u' ' + QString::number(id),
        {u"PDF Files"_s, u"Všechny soubory"_s},
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), u"way-bill-list"_s};
    // The report is built only when SaveReportAsPdf calls the lambda, printing in Keep mode.
    return consignment::SaveReportAsPdf(
        route, [&] { return PrintProtocol(dm, dmNL, id, version, settings, TPrintMode::Keep); }, text);
}

}  // namespace checks
