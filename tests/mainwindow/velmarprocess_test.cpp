/*
 * Runs the built velmar program from a copy in the fixture's program folder and drives it through
 * window messages. It gets its own runtime directory for the length of each test. The test waits
 * until the main window answers the ready query. It then starts a second copy, which must end with
 * code 0 while the first keeps running. Finally it closes the first copy with WM_CLOSE and checks
 * the settings it wrote to the user ini file.
 */
#include "core/companionmessages.h"
#include "platform/inifile.h"
#include "platform/ipc/messaging.h"
#include "tests/support/testutil.h"
#include "velmarfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class VelmarProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is saved so TearDown can put it back for later tests.
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        ASSERT_TRUE(QFile::copy(testutil::binPath("velmar"), folders.programDir() + "velmar"));
        // Settings are seeded here, so the values read after closing must have been written back
        // by the program.
        folders.writeUserIni("[main]\nLastMatter=1090\n[Lang]\nLanguage=EN\n");
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_savedRuntime); }

    void startVelmar(QProcess& process)
    {
        process.setProgram(folders.programDir() + "velmar");
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        ASSERT_TRUE(process.waitForStarted());
    }

    // Waits until the main window answers that it is ready.
    bool awaitReady(QProcess& process)
    {
        QElapsedTimer clock;
        clock.start();
        // Polls for up to 20 seconds while the process is still running, and a reply of 1 means
        // ready. Between tries, pending messages are handled for 20 ms.
        while (clock.elapsed() < 20000 && process.state() == QProcess::Running) {
            if (const auto window = platform::FindWindow(core::ClassMainWindow))
                if (platform::SendMessage(window, core::WM_QUERYREADY, 0, 0) == 1)
                    return true;
            platform::ProcessMessagesFor(20);
        }
        return false;
    }

    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
    VelmarFolders folders;
};

}  // namespace

TEST_F(VelmarProcessTest, SingleInstanceReadyAndSettingsWrittenWhenClosed)
{
    QProcess first;
    startVelmar(first);
    ASSERT_TRUE(awaitReady(first));

    // A second copy brings the first to the front and ends.
    QProcess second;
    startVelmar(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Posted rather than sent, so the test does not block while the window closes.
    platform::PostMessage(platform::FindWindow(core::ClassMainWindow), platform::WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
    platform::TIniFile user(folders.dataDir() + "ADR.ini");
    EXPECT_EQ(user.ReadString("main", "LastMatter", ""), "1090");
    EXPECT_EQ(user.ReadString("Lang", "Language", ""), "EN");
}
