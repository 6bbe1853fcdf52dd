// The X11 selection pasted with the middle button reaches a line edit past its key handler; the
// edits with a mask take it through the mask instead.
#pragma once

#include <QString>
#include <optional>

class QMouseEvent;

namespace controls {

// For a middle-button release: the text of the X11 selection (empty where the system has none);
// nothing for any other button.
std::optional<QString> middleButtonPaste(const QMouseEvent* event);

}  // namespace controls
