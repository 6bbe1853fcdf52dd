// The edge of a form's event handler: an error of the tables or of a report is shown as a message
// and never crosses the event loop.
#pragma once

#include <functional>

namespace consignment {

void RunGuarded(const std::function<void()>& handler);

}  // namespace consignment
