// The edge of the protocol windows' handlers: what a handler throws is shown to the user in the
// window's language and never reaches the event loop.
#pragma once

#include <QString>
#include <exception>

namespace core {
class Tdm;
}

namespace checks {

// A value that does not fit gets its own message; any other failure the system's reason.
void ShowProtocolError(core::Tdm& dm, const QString& language, const std::exception& error);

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
