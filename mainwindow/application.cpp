/*
 * Lets the window programs survive a standard exception thrown from an event handler: its text is
 * shown and the event counts as unhandled. FailStart prints why a start failed and shows a box
 * only off the offscreen platform.
 */
#include "mainwindow/application.h"

#include "platform/messagebox.h"

#include <cstdio>

namespace mainwindow {

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
    // Reached only after a caught exception, so the event is reported as not handled.
    return false;
}

int FailStart(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        platform::ShowMessage(text);
    return 1;
}

}  // namespace mainwindow
