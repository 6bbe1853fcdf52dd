#include "mainwindow/application.h"

#include "platform/messagebox.h"

namespace mainwindow {

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromUtf8(error.what()));
    }
    return false;
}

}  // namespace mainwindow
