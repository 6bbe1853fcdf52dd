// The application object of Velmar: an error that reaches the event loop is shown in a message box
// and the program goes on, instead of ending it.
#pragma once

#include <QApplication>

namespace mainwindow {

class TApplication : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace mainwindow
