/*
 * Exercise window-style messaging between processes over local sockets: a MessageWindow claims a
 * class name and answers through its handler, FindWindow looks the name up, SendMessage waits for
 * a reply given as an optional and PostMessage reports only whether it was delivered.
 * ReceiverProcess runs a helper program that prints ready or taken once it has tried to claim its
 * name, then one line per message, the message number in decimal followed by both parameters. Each
 * test runs in its own runtime folder with the timeouts the fixture sets.
 */
#include "tests/platform/ipc/ipcfixture.h"
#include "tests/support/receiverprocess.h"

#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;
using testutil::ReceiverProcess;

using MessagingTest = IpcTest;

TEST_F(MessagingTest, SentMessageIsAnsweredAndPostedOneArrives)
{
    ReceiverProcess receiver("TfrmTest");
    ASSERT_EQ(receiver.nextLine(), "ready");
    const WindowHandle window = FindWindow("TfrmTest");
    ASSERT_TRUE(window);

    // 0x417 is printed as 1047 on the helper's line, and the 1 is the helper's reply.
    EXPECT_EQ(SendMessage(window, 0x417, 0, 0), 1);
    EXPECT_EQ(receiver.nextLine(), "1047 0 0");
    EXPECT_TRUE(PostMessage(window, 0x404, 12, -1));
    EXPECT_EQ(receiver.nextLine(), "1028 12 -1");
    // Negative and large parameters keep their 32 bits.
    EXPECT_EQ(SendMessage(window, 0x402, -7, 2147483647), 0);
    EXPECT_EQ(receiver.nextLine(), "1026 -7 2147483647");
}

TEST_F(MessagingTest, AbsentClassIsFoundAbsent)
{
    const WindowHandle none = FindWindow("TfrmNobody");
    EXPECT_FALSE(none);
    // A handle built straight from a name with no endpoint behind it: sending gives no reply and
    // posting fails.
    EXPECT_FALSE(SendMessage(WindowHandle{"TfrmNobody"}, 0x417, 0, 0).has_value());
    EXPECT_FALSE(PostMessage(WindowHandle{"TfrmNobody"}, 0x404, 1, -1));
}

TEST_F(MessagingTest, StaleEndpointOfADeadProcessIsTakenOver)
{
    // A socket file whose listener is gone, as a crashed program leaves it.
    const QByteArray path = QFile::encodeName(EndpointPath("TfrmStale"));
    // Binding a Unix socket creates its file; closing without unlinking leaves the file with no
    // listener, so FindWindow sees no window and claim has to take the name over.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromUtf8(path)));

    EXPECT_FALSE(FindWindow("TfrmStale"));
    MessageWindow window("TfrmStale");
    window.setHandler([](const WindowMessage&) { return std::optional<qint32>(42); });
    ASSERT_EQ(window.claim(), MessageWindow::Claim::Claimed);
    EXPECT_EQ(SendMessage(FindWindow("TfrmStale"), 0x401, 1203, -1), 42);
}

TEST_F(MessagingTest, TwoCopiesStartedAtOnceLeaveOneThatIsBroughtToFront)
{
    ReceiverProcess first("TfrmTwin");
    ReceiverProcess second("TfrmTwin");
    const QString a = first.nextLine();
    const QString b = second.nextLine();
    // Both start together, so exactly one may win the claim, whichever it is.
    ASSERT_TRUE((a == "ready" && b == "taken") || (a == "taken" && b == "ready")) << a.toStdString() << " / "
                                                                                  << b.toStdString();
    ReceiverProcess& survivor = a == "ready" ? first : second;
    ReceiverProcess& loser = a == "ready" ? second : first;
    // The copy that lost exits with status 3, and the survivor then gets a restore and an activate
    // command in that order.
    EXPECT_EQ(loser.waitForExit(), 3);
    EXPECT_EQ(survivor.nextLine(), QString("%1 %2 0").arg(WM_SYSCOMMAND).arg(SC_RESTORE));
    EXPECT_EQ(survivor.nextLine(), QString("%1 %2 0").arg(WM_ACTIVATE).arg(WA_ACTIVE));
    EXPECT_EQ(survivor.process().state(), QProcess::Running);
}

TEST_F(MessagingTest, SenderServesItsOwnMessagesWhileWaiting)
{
    MessageWindow self("TfrmCaller");
    self.setHandler([](const WindowMessage& m) -> std::optional<qint32> {
        if (m.msg == 0x7002)
            return m.wParam * 2;
        return std::nullopt;
    });
    ASSERT_EQ(self.claim(), MessageWindow::Claim::Claimed);
    // With --call-back the helper calls back into TfrmCaller while handling the request, so a send
    // that did not serve its own endpoint while waiting would leave that nested call unanswered.
    ReceiverProcess receiver("TfrmCallee", {"--call-back", "TfrmCaller"});
    ASSERT_EQ(receiver.nextLine(), "ready");
    // A → B, B → A while A waits, B answers A.
    EXPECT_EQ(SendMessage(FindWindow("TfrmCallee"), 0x7001, 21, 0), 43);
}

TEST_F(MessagingTest, ReceiverThatNeverAnswersTimesOut)
{
    ReceiverProcess receiver("TfrmHung", {"--hang-on", "0x417"});
    ASSERT_EQ(receiver.nextLine(), "ready");
    // Short timeouts make the unanswered send give up quickly; TearDown restores the saved ones.
    SetMessageTimeouts({300, 300});
    EXPECT_FALSE(SendMessage(FindWindow("TfrmHung"), 0x417, 0, 0).has_value());
}

TEST_F(MessagingTest, MalformedFrameIsDroppedAndTheEndpointServesOn)
{
    int handled = 0;
    MessageWindow window("TfrmRobust");
    window.setHandler([&](const WindowMessage&) {
        ++handled;
        return std::optional<qint32>(7);
    });
    ASSERT_EQ(window.claim(), MessageWindow::Claim::Claimed);

    QLocalSocket socket;
    socket.connectToServer(EndpointPath("TfrmRobust"));
    ASSERT_TRUE(socket.waitForConnected(1000));
    // Text that is no request frame; the endpoint is expected to close this connection without
    // calling the handler.
    socket.write("GET / HTTP/1.0\r\n\r\n");
    socket.flush();
    QEventLoop loop;
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    // Waits for the close for at most three seconds, and not at all when the socket has already
    // dropped.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    if (socket.state() == QLocalSocket::ConnectedState)
        loop.exec();
    EXPECT_EQ(socket.state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(handled, 0);
    // The endpoint still answers a proper request afterwards.
    EXPECT_EQ(SendMessage(FindWindow("TfrmRobust"), 0x417, 0, 0), 7);
}

TEST_F(MessagingTest, DefaultHandlingRestoresActivatesAndClosesTheWindow)
{
    QWidget form;
    MessageWindow window("TfrmForm");
    // With a widget set and no handler, the endpoint restores, shows and hides the widget on these
    // messages and answers each with 0.
    window.setWindow(&form);
    ASSERT_EQ(window.claim(), MessageWindow::Claim::Claimed);
    const WindowHandle handle = FindWindow("TfrmForm");

    form.showMinimized();
    ASSERT_TRUE(form.isMinimized());
    EXPECT_EQ(SendMessage(handle, WM_SYSCOMMAND, SC_RESTORE, 0), 0);
    EXPECT_FALSE(form.isMinimized());
    form.hide();
    EXPECT_EQ(SendMessage(handle, WM_ACTIVATE, WA_ACTIVE, 0), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(SendMessage(handle, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(form.isVisible());
}

TEST(MessageWindowTest, ClassNamesArePlainIdentifiers)
{
    // Empty names and names with dots, slashes or spaces are refused when the object is built.
    for (const char* name : {"", "../TfrmADR", "Tfrm ADR", "a/b"})
        EXPECT_THROW(MessageWindow{QString(name)}, std::invalid_argument) << name;
}
