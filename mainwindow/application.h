// The application object of the window programs: an error that reaches the event loop is shown in a
// message box and the program goes on, instead of ending it.
#pragma once

#include <QApplication>
#include <QString>

namespace mainwindow {

class TApplication : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// A start that cannot go on says why on the error stream, and in a message box where a user can
// close it; a headless run would wait for ever on the box. Gives the program's exit code.
int FailStart(const QString& text);

}  // namespace mainwindow
