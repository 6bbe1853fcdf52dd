// Exceptions never cross Qt's event loop: a form runs each handler that can fail through
// AtHandlerEdge, which shows what went wrong in the user's language and logs it, and the form goes on.
#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace platform {
class TTable;
}

namespace core {

// Shows the error under the text SHandlerError of `lang` (section "main") in the column `language`,
// and appends it to errors.log in the user's state folder. A heading or log that cannot be had leaves
// the error's own text, never a second error.
void ReportHandlerError(platform::TTable& lang, const QString& language, const std::exception& error);

template <class Handler>
void AtHandlerEdge(platform::TTable& lang, const QString& language, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportHandlerError(lang, language, error);
    }
}

}  // namespace core
