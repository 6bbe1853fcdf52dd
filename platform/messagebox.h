// Message boxes of the programs. Headless runs and tests divert them to a sink of their own, since a
// modal box would wait for a click that never comes.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Shows the text in a modal information box with the application's name as its title.
void ShowMessage(const QString& text);

// Replaces the box by the given receiver of the text; an empty function restores the box.
void SetMessageSink(std::function<void(const QString&)> sink);

}  // namespace platform
