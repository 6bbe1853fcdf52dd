// Shows an error of a control to the user: a message box, or what a test installs instead.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace controls {

using ErrorReporter = std::function<void(QWidget* parent, const QString& text)>;

void reportError(QWidget* parent, const QString& text);
// An empty reporter brings back the message box.
void setErrorReporter(ErrorReporter reporter);

}  // namespace controls
