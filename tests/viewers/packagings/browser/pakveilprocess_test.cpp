// Pakveil as its own program, opened from Velmar's side.
#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"
#include "tests/support/sampledb.h"
#include "tests/support/testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Copies only the plain files at the top level of from, so subfolders are not carried over;
// QFile::copy does not overwrite, so a file already present in to keeps its content.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + '/' + name, to + '/' + name);
}

// A failed open records a fatal failure and returns from this helper only, so the calling SetUp
// goes on; the file is truncated so a second write replaces the text.
void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

class PakveilProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables are saved here and restored in TearDown, since qputenv changes them for
        // the whole test process.
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        // The runtime folder, where the viewer's endpoint and its lock file live, is moved into
        // the temporary root so each test starts with no viewer found; it gets owner-only
        // permissions as the XDG runtime folder rules ask.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_root.path() + "/run"));
        QDir().mkpath(m_root.path() + "/run");
        QFile::setPermissions(m_root.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The started viewer's documents folder, where it leaves the page it shows.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.path() + "/config"));
        QDir().mkpath(m_root.path() + "/config");
        QDir().mkpath(documents());
        // The XDG user-dirs convention reads XDG_DOCUMENTS_DIR from user-dirs.dirs under
        // XDG_CONFIG_HOME, which points the started viewer's documents folder at documents().
        writeFile(m_root.path() + "/config/user-dirs.dirs", QString("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(documents()));

        // ProgramDir keeps its trailing slash, because every later path appends a name to it
        // directly.
        core::Run().ProgramDir = m_root.path() + "/prog/";
        copyFolder(testutil::binPath("images"), core::Run().ProgramDir + "images");
        ASSERT_TRUE(QFile::copy(testutil::binPath("pakveil"), core::Run().ProgramDir + "pakveil"));
        const QString data = m_root.path() + "/data/";
        copyFolder(testutil::sampleDatabaseDir(), data);
        // The program's ADR.ini sends AppData and Server to the copied sample database; the data
        // folder's own ADR.ini sets the language to CZ.
        writeFile(core::Run().ProgramDir + "ADR.ini", QString("[Dir]\nAppData=%1\nServer=%1\n").arg(data));
        writeFile(data + "ADR.ini", "[Lang]\nLanguage=CZ\n");
        platform::SetMessageTimeouts({5000, 60000});
    }
    void TearDown() override
    {
        // The viewer is closed and its window class is awaited for up to 20 s to disappear, so the
        // next test's OpenPackaging starts a new process instead of finding this one.
        core::ClosePackagingsViewer();
        QTest::qWaitFor([] { return !platform::FindWindow(core::ClassPackagingsViewer); }, 20000);
        platform::SetMessageTimeouts({});
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
    }

    QString documents() const { return m_root.path() + "/documents"; }
    // The page the viewer shows, as it saved it.
    bool shows(const QString& text)
    {
        // The file is opened again on every try, because the viewer rewrites it for each page it
        // shows; a missing file counts as not yet shown.
        return QTest::qWaitFor(
            [&] {
                QFile page(documents() + "/obaly.html");
                return page.open(QIODevice::ReadOnly) && QString::fromUtf8(page.readAll()).contains(text);
            },
            60000);
    }

    QTemporaryDir m_root;
    QByteArray m_savedRuntime;
    QByteArray m_savedConfig;
};

}  // namespace

TEST_F(PakveilProcessTest, OpenPackagingStartsTheViewerAndThenMovesItToTheCode)
{
    // The first call finds no viewer and starts one, so the test waits until its window exists and
    // answers WM_QUERYPACKAGINGREADY with 1 before it reads the page.
    EXPECT_TRUE(core::OpenPackaging("4G", "EN", 2011, "no answer"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            const auto viewer = platform::FindWindow(core::ClassPackagingsViewer);
            return viewer && platform::SendMessage(viewer, core::WM_QUERYPACKAGINGREADY, 0, 0) == 1;
        },
        60000));
    // The command line's language and code.
    EXPECT_TRUE(shows("4 - kind of packaging: box"));

    // The viewer is running now, so this call reaches it by message; the requested 31HA1 is shown
    // as 31HZ1, the form the start and messages carry.
    EXPECT_TRUE(core::OpenPackaging("31HA1", "EN", 2011, "no answer"));
    EXPECT_TRUE(shows("31HZ1 - composite IBC for liquids"));

    // A second start ends at once and passes nothing on.
    QProcess second;
    second.start(core::Run().ProgramDir + "pakveil", {"CZ", "1A1"});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    // The short wait gives a wrongly passed 1A1 time to replace the page before the still-shown
    // 31HZ1 is checked.
    QTest::qWait(300);
    EXPECT_TRUE(shows("31HZ1 - composite IBC for liquids"));
}

TEST_F(PakveilProcessTest, StartEndsWithAMessageWhenTheRunningViewerNeverAnswers)
{
    // A viewer that holds its class but never opens its endpoint, as a hung start would.
    const QByteArray lock = QFile::encodeName(platform::EndpointPath(core::ClassPackagingsViewer) + ".lock");
    // O_CLOEXEC keeps the descriptor out of the started viewer, so only this process holds the
    // exclusive lock and the viewer sees its class taken by a copy that never answers.
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QProcess viewer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the process start without a display, and its message is read
    // from stderr.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(environment);
    viewer.start(core::Run().ProgramDir + "pakveil", {"EN", "4G"});
    ASSERT_TRUE(viewer.waitForFinished(60000));
    ::close(fd);
    EXPECT_EQ(viewer.exitCode(), 1);
    EXPECT_TRUE(viewer.readAllStandardError().contains("The packagings viewer is already running but does not answer."));
}
