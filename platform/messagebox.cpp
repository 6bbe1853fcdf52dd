/*
 * Routes message texts to a process-wide sink set by SetMessageSink or, when none is set, to a
 * modal information box over the active window.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
std::function<void(const QString&)>& sink()
{
    static std::function<void(const QString&)> s;
    return s;
}
}  // namespace

void ShowMessage(const QString& text)
{
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
}

void SetMessageSink(std::function<void(const QString&)> s)
{
    sink() = std::move(s);
}

}  // namespace platform
