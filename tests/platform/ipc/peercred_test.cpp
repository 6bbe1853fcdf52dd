/*
 * Check the guards of the local message endpoints: PeerUid reads the user id on the far side of a
 * Unix socket, PeerAllowed lets through only an id equal to our own, and RuntimeDir gives a folder
 * only its owner may enter and refuses one that is a symbolic link. The last test connects as a
 * different user and expects the connection to be dropped unanswered.
 */
#include "tests/platform/ipc/ipcfixture.h"

#include "platform/ipc/messagewindow.h"
#include "platform/ipc/peercred.h"
#include "platform/ipc/runtimedir.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

TEST(PeerCredTest, OnlyTheSameUserIsAllowed)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    // Both ends of a socket pair belong to this process, so the peer is our own effective user.
    EXPECT_EQ(PeerUid(fds[0]), ::geteuid());
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_FALSE(PeerUid(-1).has_value());

    EXPECT_TRUE(PeerAllowed(uid_t(1000), 1000));
    // Root is refused too when it is not our own id.
    EXPECT_FALSE(PeerAllowed(uid_t(0), 1000));
    EXPECT_FALSE(PeerAllowed(uid_t(1001), 1000));
    EXPECT_FALSE(PeerAllowed(std::nullopt, 1000));
}

using RuntimeDirTest = IpcTest;

TEST_F(RuntimeDirTest, FolderIsPrivateAndALinkIsRefused)
{
    const QString folder = RuntimeDir();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    QTemporaryDir elsewhere;
    QDir(folder).removeRecursively();
    // The folder is replaced by a link to another directory.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_THROW(RuntimeDir(), std::runtime_error);
}

using ForeignPeerTest = IpcTest;

// A connection from another user is dropped unanswered. Needs root to act as another user.
TEST_F(ForeignPeerTest, ConnectionFromAnotherUserIsRefused)
{
    // The system's interpreter: one on the user's own path may be out of the other user's reach.
    const QString python = QStringLiteral("/usr/bin/python3");
    // Switching to another user needs root.
    if (::geteuid() != 0 || !QFileInfo(python).isExecutable())
        GTEST_SKIP() << "needs root and python3 to connect as another user";
    int handled = 0;
    MessageWindow window("TfrmGuarded");
    window.setHandler([&](const WindowMessage&) {
        ++handled;
        return std::optional<qint32>(1);
    });
    ASSERT_EQ(window.claim(), MessageWindow::Claim::Claimed);
    // The runtime folders get execute rights for everyone so they can be passed through, and the
    // socket gets full rights, so only the peer check can turn the other user away.
    const QString socketPath = EndpointPath("TfrmGuarded");
    // Open the way to the socket, which the private folder would otherwise bar.
    for (const QString& path : {m_runtime.path(), RuntimeDir()})
        ::chmod(QFile::encodeName(path).constData(), 0711);
    ::chmod(QFile::encodeName(socketPath).constData(), 0777);

    const QByteArray frame = EncodeRequest({Delivery::Send, {0x417, 0, 0}});
    QProcess child;
    // Runs in the child before python starts: it drops group, then user, to id 65534, and status
    // 99 marks a failed switch.
    child.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
    });
    // The script sends the hex-encoded frame and prints answered when any reply bytes arrive,
    // refused when the connection is closed or reset.
    child.start(python, {"-c",
                            "import socket,sys\n"
                            "s=socket.socket(socket.AF_UNIX)\n"
                            "s.settimeout(5)\n"
                            "s.connect(sys.argv[1])\n"
                            "try:\n"
                            "    s.sendall(bytes.fromhex(sys.argv[2]))\n"
                            "    print('answered' if s.recv(4) else 'refused')\n"
                            "except (ConnectionResetError, BrokenPipeError):\n"
                            "    print('refused')\n",
                            socketPath, QString::fromLatin1(frame.toHex())});
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The loop ends when the child exits, fails to start, or after ten seconds.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "refused") << child.readAllStandardError().toStdString();
    EXPECT_EQ(handled, 0);
}
