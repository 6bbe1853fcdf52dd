// The edge of a check-list window's command: a failure of the engine, a report or a table is shown
// to the user and the window stays as it was; nothing passes on into the event loop.
#pragma once

#include <functional>

namespace checks {

void RunGuarded(const std::function<void()>& command);

}  // namespace checks
