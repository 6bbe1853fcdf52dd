/*
 * Checks how InitSpecialFolders fills the run-state folder fields from the XDG environment, and
 * how RemoveLeftTempFolders cleans a parent folder. Every folder path ends in a slash. The run's
 * temporary folder has mode 0700 and stays the same across repeated initialisation. Cleanup
 * removes only "velmar-<pid>-<suffix>" folders whose pid no longer runs, and leaves symbolic links
 * alone.
 */
#include "core/runstate.h"
#include "core/specialfolders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace core;

TEST(SpecialFoldersTest, FoldersFollowTheXdgEnvironment)
{
    QTemporaryDir home;
    const QByteArray names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_DATA_DIRS",
                                "XDG_CONFIG_DIRS"};
    // The variables' old values are saved so they can be put back at the end, since the
    // environment is shared by the whole test process.
    QList<QByteArray> saved;
    for (const QByteArray& name : names)
        saved << qgetenv(name);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath("state")));
    // The relative entry is skipped, so the first absolute data dir, /srv/share, becomes
    // CommonAppDataDir.
    qputenv("XDG_DATA_DIRS", "relative/ignored:/srv/share:/usr/share");
    // An empty config-dirs value falls back to /etc/xdg, as the CommonStartupDir check shows.
    qputenv("XDG_CONFIG_DIRS", "");

    InitSpecialFolders();
    EXPECT_EQ(core::Run().AppDataDir, home.filePath("config") + "/");
    EXPECT_EQ(core::Run().StartupDir, home.filePath("config") + "/autostart/");
    EXPECT_EQ(core::Run().LocalAppDataDir, home.filePath("data") + "/");
    EXPECT_EQ(core::Run().StartMenuDir, home.filePath("data") + "/applications/");
    // State gets its own velmar subfolder, while config and data are used as given.
    EXPECT_EQ(core::Run().StateDir, home.filePath("state") + "/velmar/");
    EXPECT_EQ(core::Run().CommonAppDataDir, "/srv/share/");
    EXPECT_EQ(core::Run().CommonStartupDir, "/etc/xdg/autostart/");
    EXPECT_TRUE(core::Run().PersonalDir.endsWith("/"));
    EXPECT_TRUE(core::Run().ProgramDir.endsWith("/"));
    EXPECT_TRUE(core::Run().SystemDir.isEmpty());

    // The run's temporary folder is private, and the same for the whole run.
    const QString temp = core::Run().TempDir;
    ASSERT_TRUE(temp.endsWith("/"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(temp).constData(), &st), 0);
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second initialisation must reuse the folder, not make a new one.
    InitSpecialFolders();
    EXPECT_EQ(core::Run().TempDir, temp);

    for (int i = 0; i < 5; ++i)
        qputenv(names[i], saved[i]);
}

TEST(SpecialFoldersTest, FoldersOfKilledRunsAreRemovedOthersKept)
{
    QTemporaryDir parent;
    // The child exits at once and is reaped, so its pid names a process that is surely gone.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    QTemporaryDir outside;
    QFile(outside.filePath("keep.txt")).open(QIODevice::WriteOnly);
    QDir root(parent.path());
    const QString gone = QStringLiteral("velmar-%1-AbC123").arg(dead);
    // The parent test process and this one are alive, so their folders must stay.
    const QString live = QStringLiteral("velmar-%1-XyZ789").arg(::getppid());
    const QString own = QStringLiteral("velmar-%1-OwN000").arg(::getpid());
    // Each folder gets a sub folder, so removal has to go into it. The names without a pid or
    // without the velmar prefix do not match the pattern.
    for (const QString& name : {gone, live, own, QStringLiteral("velmar-Ab12cd"), QStringLiteral("other-1-x")})
        root.mkpath(name + QStringLiteral("/sub"));
    QFile(root.filePath(gone + "/sub/report.pdf")).open(QIODevice::WriteOnly);
    const QString link = QStringLiteral("velmar-%1-LiNk00").arg(dead);
    // A link named like a dead run's folder points outside. Following it would delete keep.txt.
    QFile::link(outside.path(), root.filePath(link));

    RemoveLeftTempFolders(parent.path());

    EXPECT_FALSE(root.exists(gone));
    for (const QString& kept : {live, own, QStringLiteral("velmar-Ab12cd"), QStringLiteral("other-1-x"), link})
        EXPECT_TRUE(QFileInfo(root.filePath(kept)).isSymLink() || root.exists(kept)) << kept.toStdString();
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.txt")));
}
