// The receiving end of a window class: one endpoint per class in the private runtime folder, taken
// by a lock file first so that only one process of a class runs, then listened on.
#pragma once

#include "platform/ipc/windowmessage.h"

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLocalSocket;

namespace platform {

class MessageWindow : public QObject {
    Q_OBJECT
public:
    // A handler answers the messages it knows; nullopt leaves the message to the default handling
    // (restore, activate and close of the attached window), which answers 0.
    using Handler = std::function<std::optional<qint32>(const WindowMessage&)>;

    // Class names are plain identifiers ("TfrmOdkazy"); anything else throws std::invalid_argument.
    explicit MessageWindow(const QString& className, QObject* parent = nullptr);
    ~MessageWindow() override;

    enum class Claim { Claimed, Taken };
    // Claimed: this process now owns the class and answers its messages. Taken: another process
    // holds it. Throws std::runtime_error when the runtime folder or the endpoint cannot be made.
    Claim claim();

    const QString& className() const { return m_className; }
    void setWindow(QWidget* window) { m_window = window; }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

private:
    void acceptConnections();
    void serve(QLocalSocket* socket);
    qint32 dispatch(const WindowMessage& message);

    QString m_className;
    int m_lockFd = -1;
    QLocalServer m_server;
    QPointer<QWidget> m_window;
    Handler m_handler;
};

// Where the endpoint of a class lives (inside the runtime folder).
QString EndpointPath(const QString& className);

}  // namespace platform
