// Drives the modal windows a command opens: an action waits for a window of its type to become the
// active modal window and runs once on it; yes/no questions take the queued answers.
#pragma once

#include <QApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace notetest {

class ModalDriver {
public:
    ModalDriver()
    {
        QObject::connect(&m_answer, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->findChild<QAbstractButton*>("btnOK") || box->objectName().startsWith("frm"))
                return;
            questions << box->findChild<QLabel*>()->text();
            const bool ok = !answers.isEmpty() && answers.takeFirst();
            box->findChild<QAbstractButton*>(ok ? "btnOK" : "btnCancel")->click();
        });
        m_answer.start(10);
    }

    // Runs the action on the first active modal window of type T; each call has its own timer, so
    // an action may open the next window itself.
    template <class T>
    void when(std::function<void(T&)> action)
    {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!window)
                return;
            timer->stop();
            timer->deleteLater();
            action(*window);
        });
        timer->start(10);
    }

    QList<bool> answers;
    QStringList questions;

private:
    QTimer m_answer;
};

}  // namespace notetest
