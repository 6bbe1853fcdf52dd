/*
 * Runs the receiving end of a window class. claim first takes an exclusive flock on
 * "<endpoint>.lock" and only then listens on the socket path; the destructor closes the server
 * before it releases the lock. Each accepted connection must come from the same user, and serve
 * then reads one fixed request frame from it. dispatch passes the message to the handler or to the
 * default handling of the attached window. A sent request is answered with a reply frame, while a
 * posted one has its connection closed before dispatch runs.
 */
#include "platform/ipc/messagewindow.h"

#include "platform/ipc/peercred.h"
#include "platform/ipc/runtimedir.h"

#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {
// A client that connects and never completes its frame is dropped after this long.
constexpr int IdleConnectionMs = 10000;
}  // namespace

QString EndpointPath(const QString& className)
{
    return RuntimeDir() + QLatin1Char('/') + className;
}

// The name becomes a file name in the runtime folder, so the pattern also keeps slashes and dots
// out of the endpoint path and limits it to 64 characters.
MessageWindow::MessageWindow(const QString& className, QObject* parent) : QObject(parent), m_className(className)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    if (!identifier.match(className).hasMatch())
        throw std::invalid_argument("Invalid window class name: " + className.toStdString());
    connect(&m_server, &QLocalServer::newConnection, this, &MessageWindow::acceptConnections);
}

MessageWindow::~MessageWindow()
{
    if (m_server.isListening())
        m_server.close();  // removes the socket file
    if (m_lockFd >= 0)
        ::close(m_lockFd);  // releases the class
}

MessageWindow::Claim MessageWindow::claim()
{
    if (m_lockFd >= 0)
        return Claim::Claimed;
    const QString path = EndpointPath(m_className);
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw std::runtime_error("Cannot open the lock file " + lockPath.toStdString());
    // LOCK_NB makes a held lock fail at once instead of blocking, so a second start sees Taken
    // immediately.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Claim::Taken;
    }
    // Holding the lock, any socket file left there belongs to a process that died.
    QLocalServer::removeServer(path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(path)) {
        ::close(fd);
        throw std::runtime_error("Cannot listen on " + path.toStdString() + ": "
                                 + m_server.errorString().toStdString());
    }
    // The descriptor is kept only on success, and other processes get Taken for as long as it
    // stays open.
    m_lockFd = fd;
    return Claim::Claimed;
}

void MessageWindow::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!PeerAllowed(PeerUid(int(socket->socketDescriptor())), ::geteuid())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        // serve sets "served" on the first complete frame, and the timer is parented to the socket
        // so it goes away with it.
        QTimer::singleShot(IdleConnectionMs, socket, [socket] {
            if (socket->property("served").isNull())
                socket->abort();
        });
        // Bytes that arrived before readyRead was connected raise no further signal, so they are
        // served here.
        if (socket->bytesAvailable() > 0)
            serve(socket);
    }
}

void MessageWindow::serve(QLocalSocket* socket)
{
    // Waits until a whole frame is buffered; each connection is served once, and later bytes are
    // ignored.
    if (socket->bytesAvailable() < RequestFrameSize || !socket->property("served").isNull())
        return;
    socket->setProperty("served", true);
    const auto request = DecodeRequest(socket->read(RequestFrameSize));
    if (!request) {
        socket->abort();
        return;
    }
    // dispatch may run a nested event loop, for example a handler that sends in turn, during which
    // the socket can disconnect and be deleted. The guard is checked before replying.
    QPointer<QLocalSocket> guard(socket);
    if (request->delivery == Delivery::Post) {
        socket->disconnectFromServer();
        dispatch(request->message);
        return;
    }
    const qint32 result = dispatch(request->message);
    if (guard && guard->state() == QLocalSocket::ConnectedState) {
        guard->write(EncodeReply(result));
        guard->flush();
    }
}

// Any answer from the handler wins. Otherwise only the restore command, activate and close act on
// the attached window, and the result is 0.
qint32 MessageWindow::dispatch(const WindowMessage& message)
{
    if (m_handler) {
        if (const auto answer = m_handler(message))
            return *answer;
    }
    if (!m_window)
        return 0;
    switch (message.msg) {
    case WM_SYSCOMMAND:
        if (message.wParam == SC_RESTORE && m_window->isMinimized())
            m_window->showNormal();
        break;
    case WM_ACTIVATE:
        if (m_window->isMinimized())
            m_window->showNormal();
        else
            m_window->show();
        m_window->raise();
        m_window->activateWindow();
        break;
    case WM_CLOSE:
        m_window->close();
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace platform
