#include "core/companionmessages.h"
#include "platform/inifile.h"
#include "platform/ipc/messaging.h"
#include "platform/registry.h"
#include "tests/installer/installfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// The program started from its installed folder finds everything it needs there and in the data
// folder the installation chose: it comes up to a ready window and keeps its settings there.
TEST(InstalledVelmarTest, StartsToAReadyWindowOnTheInstalledTables)
{
    InstallMachine machine;
    ASSERT_TRUE(machine.install()) << machine.messages.join('\n').toStdString();

    QTemporaryDir runtime;
    QTemporaryDir config;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    if (::geteuid() == 0) {
        // The program started as root gets to its engine without the sandbox by itself.
        environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
        environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    QProcess velmar;
    velmar.setProgram(machine.programDir() + "velmar");
    velmar.setProcessEnvironment(environment);
    velmar.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    velmar.start();
    ASSERT_TRUE(velmar.waitForStarted());

    bool ready = false;
    QElapsedTimer clock;
    clock.start();
    while (!ready && clock.elapsed() < 30000 && velmar.state() == QProcess::Running) {
        if (const auto window = platform::FindWindow(core::ClassMainWindow))
            ready = platform::SendMessage(window, core::WM_QUERYREADY, 0, 0) == 1;
        platform::ProcessMessagesFor(20);
    }
    EXPECT_TRUE(ready);
    if (const auto window = platform::FindWindow(core::ClassMainWindow))
        platform::PostMessage(window, platform::WM_CLOSE, 0, 0);
    EXPECT_TRUE(velmar.waitForFinished(20000));
    EXPECT_EQ(velmar.exitCode(), 0);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);

    // At its end it wrote the user's settings into the installed data folder.
    const platform::TIniFile user(machine.dataDir() + "ADR.ini");
    EXPECT_FALSE(user.ReadString("main", "LastMatter", "").isEmpty());
    EXPECT_EQ(user.ReadString("Lang", "Language", ""), "EN");
}

}  // namespace
