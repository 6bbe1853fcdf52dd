#include "checks/protguard.h"

#include "checks/protstorage.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

namespace checks {

void ShowProtocolError(core::Tdm& dm, const QString& language, const std::exception& error)
{
    const QString section = QStringLiteral("protocol");
    if (const auto* tooLong = dynamic_cast<const EProtocolValueTooLong*>(&error)) {
        platform::ShowMessage(platform::formatReportText(core::LangText(dm.taLang, QStringLiteral("SValueTooLong"), section, language),
                                                         {tooLong->Key, QString::number(tooLong->Width)}));
        return;
    }
    platform::ShowMessage(core::LangText(dm.taLang, QStringLiteral("SFailed"), section, language) + QLatin1Char('\n') +
                          QString::fromUtf8(error.what()));
}

}  // namespace checks
