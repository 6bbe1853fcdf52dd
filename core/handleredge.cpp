/*
 * Reports an exception caught at a handler edge. The heading comes from the language table, the
 * message is appended to a log, and the text is shown in a message box. The heading lookup and the
 * log append are each guarded, so a failure in either still shows the original error's text.
 */
#include "core/handleredge.h"

#include "core/langtext.h"
#include "core/logs.h"
#include "platform/db/ttable.h"
#include "platform/messagebox.h"

namespace core {

using namespace Qt::Literals::StringLiterals;

void ReportHandlerError(platform::TTable& lang, const QString& language, const std::exception& error)
{
    const QString detail = QString::fromUtf8(error.what());
    QString heading;
    try {
        // An inactive table is never read; the message then shows only the error's own text.
        if (lang.Active())
            heading = LangText(lang, u"SHandlerError"_s, u"main"_s, language, u"\n"_s);
    } catch (const std::exception&) {
        // A broken text table must not hide the error that brought us here.
    }
    try {
        AppendTempLog(u"errors.log"_s, detail);
    } catch (const std::exception& logError) {
        // A failed log append goes only to Qt's warning output; the message box is still shown.
        qWarning("%s", logError.what());
    }
    platform::ShowMessage(heading.isEmpty() ? detail : heading + u"\n\n"_s + detail);
}

}  // namespace core
