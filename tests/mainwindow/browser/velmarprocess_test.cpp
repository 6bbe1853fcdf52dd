#include "core/companionmessages.h"
#include "core/config.h"
#include "core/pagesetup.h"
#include "core/runstate.h"
#include "platform/registry.h"
#include "platform/inifile.h"
#include "platform/ipc/messaging.h"
#include "tests/support/testutil.h"
#include "velmarfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class VelmarProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // The registry store of the started programs and of this test.
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        platform::TRegistry::SetStorageFolder(m_config.path() + "/velmar/registry");
        ASSERT_TRUE(QFile::copy(testutil::binPath("velmar"), folders.programDir() + "velmar"));
        folders.writeUserIni("[main]\nLastMatter=1090\n[Lang]\nLanguage=EN\n");
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        platform::TRegistry::SetStorageFolder({});
    }

    void startVelmar(QProcess& process)
    {
        process.setProgram(folders.programDir() + "velmar");
        // The suite runs the engine without its sandbox; the program started as root by a user must
        // get there by itself.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (geteuid() == 0) {
            environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
            environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        }
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        ASSERT_TRUE(process.waitForStarted());
    }

    // Waits until the main window answers that it is ready.
    bool awaitReady(QProcess& process)
    {
        QElapsedTimer clock;
        clock.start();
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
    QTemporaryDir m_config;
    QByteArray m_savedConfig;
    VelmarFolders folders;
};

}  // namespace

TEST_F(VelmarProcessTest, SingleInstanceReadyAndSettingsWrittenWhenClosed)
{
    core::TIEPrintSetup own;
    own.left = 19.05;
    own.top = 10;
    own.header = "&w&bPage &p";
    core::WriteIEPageSetup(own);

    QProcess first;
    startVelmar(first);
    ASSERT_TRUE(awaitReady(first));
    core::TIEPrintSetup running;
    core::ReadIEPageSetup(running);
    EXPECT_EQ(running, core::Run().ProgramIEPrintSetup);

    // A second copy brings the first to the front and ends.
    QProcess second;
    startVelmar(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    platform::PostMessage(platform::FindWindow(core::ClassMainWindow), platform::WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
    platform::TIniFile user(folders.dataDir() + "ADR.ini");
    EXPECT_EQ(user.ReadString("main", "LastMatter", ""), "1090");
    EXPECT_EQ(user.ReadString("Lang", "Language", ""), "EN");
    // The user's own page setup is back, although a second copy came and went.
    core::TIEPrintSetup after;
    core::ReadIEPageSetup(after);
    EXPECT_EQ(after, own);
}

TEST_F(VelmarProcessTest, MissingDatabaseFolderEndsTheStartWithItsReason)
{
    QDir(folders.dataDir()).removeRecursively();
    folders.writeProgramIni();
    QProcess velmar;
    velmar.setProgram(folders.programDir() + "velmar");
    // Headless, the reason goes to the error stream only; a message box would wait for a user.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    velmar.setProcessEnvironment(environment);
    velmar.start();
    ASSERT_TRUE(velmar.waitForFinished(20000));
    EXPECT_EQ(velmar.exitCode(), 1);
    EXPECT_TRUE(velmar.readAllStandardError().contains("LANG.dbf"));
    // Nothing was created in place of the missing tables.
    EXPECT_FALSE(QFileInfo::exists(folders.dataDir() + "LANG.dbf"));
}
