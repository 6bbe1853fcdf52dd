// The edge of the protocol windows' handlers: what a handler throws is shown to the user in the
// window's language and never reaches the event loop.
#pragma once

#include "checks/protstorage.h"

#include <QString>
#include <exception>
#include <vector>

namespace consignment {
class TdmNL;
}
namespace core {
class Tdm;
}

namespace checks {

// A value that does not fit gets its own message; any other failure the system's reason.
void ShowProtocolError(core::Tdm& dm, const QString& language, const std::exception& error);

// Saves a form's entries; the row takes PLACE, DAY and CAR_LICPLATE. A value that does not fit is
// told to the user and nothing is written (false).
bool SaveProtocolEntries(core::Tdm& dm, consignment::TdmNL& dmNL, const QString& language, int id,
                         const std::vector<TProtocolEntry>& entries);

template <class F>
void RunProtocolHandler(core::Tdm& dm, const QString& language, F&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowProtocolError(dm, language, error);
    }
}

}  // namespace checks
