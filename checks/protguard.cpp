/*
 * Saves the entries of a protocol and reports a failed save in the user's language from the LANG
 * texts of section "protocol".
 */
#include "checks/protguard.h"

#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

namespace checks {

void ShowProtocolError(core::Tdm& dm, const QString& language, const std::exception& error)
{
    const QString section = QStringLiteral("protocol");
    // A value too wide for its column shows SValueTooLong with the entry's key and width filled
    // in; any other error shows SFailed followed by its what() text.
    if (const auto* tooLong = dynamic_cast<const EProtocolValueTooLong*>(&error)) {
        platform::ShowMessage(platform::formatReportText(core::LangText(dm.taLang, QStringLiteral("SValueTooLong"), section, language),
                                                         {tooLong->Key, QString::number(tooLong->Width)}));
        return;
    }
    platform::ShowMessage(core::LangText(dm.taLang, QStringLiteral("SFailed"), section, language) + QLatin1Char('\n') +
                          QString::fromUtf8(error.what()));
}

bool SaveProtocolEntries(core::Tdm& dm, consignment::TdmNL& dmNL, const QString& language, int id,
                         const std::vector<TProtocolEntry>& entries)
{
    // A key not among the entries gives an empty string.
    const auto value = [&entries](const char* key) {
        for (const TProtocolEntry& e : entries)
            if (e.key == QLatin1String(key))
                return e.value;
        return QString();
    };
    try {
        // Place, date and plate go apart from the full list; only EProtocolValueTooLong is caught
        // here, so other exceptions reach the caller.
        SaveProtocolValues(dmNL, id, {value("PLACE"), ProtocolDate(value("DAY")), value("CAR_LICPLATE")}, entries);
    } catch (const EProtocolValueTooLong& e) {
        ShowProtocolError(dm, language, e);
        return false;
    }
    return true;
}

}  // namespace checks
