/*
 * Sends from this process to a window class, opening a fresh local socket for every call.
 * connectTo refuses a missing socket file, a connect that fails within the send time-out and a
 * peer of another user. FindWindow only proves that a peer answers, and SendMessage writes a Send
 * frame and then waits in a nested event loop for the 4-byte reply. PostMessage writes a Post
 * frame and waits only until it has left the buffer. All of these read one shared timeout setting.
 */
#include "platform/ipc/messaging.h"

#include "platform/ipc/messagewindow.h"
#include "platform/ipc/peercred.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace platform {

namespace {

// A function-local static, created on first use and shared by GetMessageTimeouts and
// SetMessageTimeouts.
MessageTimeouts& timeouts()
{
    static MessageTimeouts t;
    return t;
}

// A connection to the class's endpoint, checked to belong to this user; null when there is none.
std::unique_ptr<QLocalSocket> connectTo(const QString& className)
{
    QString path;
    try {
        path = EndpointPath(className);
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
        return nullptr;
    }
    if (!QFileInfo::exists(path))
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    // The state check skips the wait when connectToServer already connected.
    if (socket->state() != QLocalSocket::ConnectedState && !socket->waitForConnected(timeouts().sendMs))
        return nullptr;
    if (!PeerAllowed(PeerUid(int(socket->socketDescriptor())), ::geteuid())) {
        socket->abort();
        return nullptr;
    }
    return socket;
}

}  // namespace

MessageTimeouts GetMessageTimeouts()
{
    return timeouts();
}

void SetMessageTimeouts(const MessageTimeouts& t)
{
    timeouts() = t;
}

WindowHandle FindWindow(const QString& className)
{
    auto socket = connectTo(className);
    if (!socket)
        return {};
    socket->disconnectFromServer();
    return {className};
}

std::optional<qint32> SendMessage(const WindowHandle& window, quint32 msg, qint32 wParam, qint32 lParam)
{
    if (!window)
        return std::nullopt;
    auto socket = connectTo(window.className);
    if (!socket)
        return std::nullopt;
    socket->write(EncodeRequest({Delivery::Send, {msg, wParam, lParam}}));
    socket->flush();

    // A nested loop rather than a blocking wait: the receiver may send to us before it answers.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The reply can arrive in pieces, so the loop ends only once all four bytes are buffered.
    QObject::connect(socket.get(), &QLocalSocket::readyRead, &loop, [&] {
        if (socket->bytesAvailable() >= ReplyFrameSize)
            loop.quit();
    });
    QObject::connect(socket.get(), &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(socket.get(), &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    // The loop is skipped when the reply is already there or the receiver has gone, since then
    // only the timer would end it.
    if (socket->bytesAvailable() < ReplyFrameSize && socket->state() == QLocalSocket::ConnectedState) {
        timer.start(timeouts().sendMs);
        loop.exec();
    }
    // A timeout, disconnect or error each arrive here with fewer than four bytes and give nullopt.
    if (socket->bytesAvailable() < ReplyFrameSize)
        return std::nullopt;
    const qint32 result = DecodeReply(socket->read(ReplyFrameSize));
    socket->disconnectFromServer();
    return result;
}

bool PostMessage(const WindowHandle& window, quint32 msg, qint32 wParam, qint32 lParam)
{
    if (!window)
        return false;
    auto socket = connectTo(window.className);
    if (!socket)
        return false;
    const QByteArray frame = EncodeRequest({Delivery::Post, {msg, wParam, lParam}});
    if (socket->write(frame) != frame.size())
        return false;
    socket->flush();
    // Waits in send-time-out steps until the frame has left the buffer; a failed wait leaves bytes
    // pending, which reports false.
    while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(timeouts().sendMs)) {
    }
    const bool delivered = socket->bytesToWrite() == 0;
    socket->disconnectFromServer();
    return delivered;
}

void ActivateWindow(const WindowHandle& window)
{
    PostMessage(window, WM_ACTIVATE, WA_ACTIVE, 0);
}

void ProcessMessagesFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Polls every 20 ms while still serving this process's events, so an instance that has just
// started has until startMs to open its endpoint. SendMessage's result is ignored.
bool BringRunningInstanceToFront(const QString& className)
{
    const QDeadlineTimer deadline(timeouts().startMs);
    for (;;) {
        if (const WindowHandle window = FindWindow(className)) {
            SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
            ActivateWindow(window);
            return true;
        }
        if (deadline.hasExpired())
            return false;
        ProcessMessagesFor(20);
    }
}

}  // namespace platform
