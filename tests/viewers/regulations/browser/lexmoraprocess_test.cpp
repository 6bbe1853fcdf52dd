// Lexmora as a program: started by OpenRegulation, moved by it once running, one copy per user.
#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "platform/ipc/messaging.h"
#include "tests/support/sampledb.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LexmoraProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The runtime folder holds the viewer's endpoint, so a private one keeps each test from
        // finding a viewer left by another; the old value is restored in TearDown.
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        platform::SetMessageTimeouts({5000, 20000});
        // A program folder with Lexmora and its ADR.ini, and a data folder with the sample database.
        QDir().mkpath(programDir());
        ASSERT_TRUE(QFile::copy(testutil::binPath("lexmora"), programDir() + "lexmora"));
        QDir().mkpath(dataDir());
        const QDir sample(testutil::sampleDatabaseDir());
        for (const QString& name : sample.entryList(QDir::Files))
            QFile::copy(sample.filePath(name), dataDir() + name);
        // The program's ADR.ini points AppData and Server at the copied database, and the data
        // folder's ADR.ini sets CZ as the language.
        writeFile(programDir() + "ADR.ini", QStringLiteral("[Dir]\nAppData=%1\nServer=%1\n").arg(dataDir()));
        writeFile(dataDir() + "ADR.ini", "[Lang]\nLanguage=CZ\n");
        core::Run().ProgramDir = programDir();
    }
    void TearDown() override
    {
        // The viewer is asked to close, but the end of its process is not awaited.
        if (const auto viewer = platform::FindWindow(core::ClassRegulationsViewer))
            platform::SendMessage(viewer, platform::WM_CLOSE, 0, 0);
        platform::SetMessageTimeouts({});
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    }

    QString programDir() const { return m_root.path() + "/prog/"; }
    QString dataDir() const { return m_root.path() + "/data/"; }
    static void writeFile(const QString& path, const QString& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    // Polls for up to 30 s until the viewer's window exists and answers WM_QUERYREADY with 1,
    // processing messages for 50 ms between tries so this process's own messages keep moving.
    static bool awaitReady()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            if (const auto viewer = platform::FindWindow(core::ClassRegulationsViewer))
                if (platform::SendMessage(viewer, core::WM_QUERYREADY, 0, 0) == 1)
                    return true;
            platform::ProcessMessagesFor(50);
        }
        return false;
    }

    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
    QTemporaryDir m_root;
};

}  // namespace

TEST_F(LexmoraProcessTest, OpenRegulationStartsTheViewerAndThenMovesIt)
{
    // No viewer is running yet, so this call starts the process; the test waits until it answers
    // before sending the next request.
    core::OpenRegulation("7.5.2", "EN", 2011, "", -1);
    ASSERT_TRUE(awaitReady());

    // Running: the paragraph travels in messages, each answered.
    core::OpenRegulation("8.1.5", "EN", 2009, "", 1);
    const auto viewer = platform::FindWindow(core::ClassRegulationsViewer);
    ASSERT_TRUE(viewer);
    // The viewer still answers after the second request, so the message was taken.
    EXPECT_EQ(platform::SendMessage(viewer, core::WM_QUERYREADY, 0, 0), 1);

    // A second start brings the first to the front and ends without passing anything on.
    QProcess second;
    second.start(programDir() + "lexmora", {"1.1", "EN", "2011R"});
    // The second process's state is polled for up to 30 s while events are processed, and it must
    // end with code 0.
    ASSERT_TRUE(QTest::qWaitFor([&second] { return second.state() == QProcess::NotRunning; }, 30000));
    EXPECT_EQ(second.exitCode(), 0);
    // The first viewer still answers after the second process has ended.
    EXPECT_EQ(platform::SendMessage(viewer, core::WM_QUERYREADY, 0, 0), 1);
}

TEST_F(LexmoraProcessTest, AMissingDatabaseEndsTheStartWithItsReason)
{
    // Without ODKAZY.DBF the start fails with exit code 1 and names the missing table on stderr;
    // the offscreen platform lets it run without a display.
    QFile::remove(dataDir() + "ODKAZY.DBF");
    QProcess lexmora;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    lexmora.setProcessEnvironment(environment);
    lexmora.start(programDir() + "lexmora");
    ASSERT_TRUE(lexmora.waitForFinished(30000));
    EXPECT_EQ(lexmora.exitCode(), 1);
    EXPECT_TRUE(lexmora.readAllStandardError().contains("ODKAZY")) << "reason named";
}
