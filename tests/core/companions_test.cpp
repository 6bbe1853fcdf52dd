/*
 * Tests how companion programs are started and messaged. Command lines are built as argument
 * lists. Viewers are started through a replaceable program starter, and running viewers, played by
 * ReceiverProcess helpers that print one line per received message, are sent window messages in a
 * fixed order. Other tests cover readiness polling, timeouts, the installed check and closing. The
 * fixture points XDG_RUNTIME_DIR at a private temporary folder, records every start instead of
 * running programs, and collects user messages in a list. TearDown puts each of these settings
 * back.
 */
#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"
#include "platform/messagebox.h"
#include "tests/support/receiverprocess.h"
#include "tests/support/testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;
using testutil::ReceiverProcess;

namespace {

// One recorded call of the program starter.
struct Start {
    QString program;
    QStringList arguments;
};

class CompanionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // The two messaging timeouts are set for every test; the timeout tests lower them again.
        platform::SetMessageTimeouts({3000, 5000});
        core::Run().ProgramDir = QStringLiteral("/opt/velmar/bin/");
        // The starter only records the call and reports success, so no program is really started
        // unless a test installs its own starter.
        SetProgramStarter([this](const QString& program, const QStringList& arguments) {
            m_starts.push_back({program, arguments});
            return true;
        });
        platform::SetMessageSink([this](const QString& text) { m_messages << text; });
    }
    void TearDown() override
    {
        platform::SetMessageSink({});
        SetProgramStarter({});
        platform::SetMessageTimeouts({});
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    }

    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
    std::vector<Start> m_starts;
    QStringList m_messages;
};

// Formats a message as "msg w l", the form the receiver helpers print, so nextLine results can be
// compared to it.
QString line(quint32 msg, qint32 w, qint32 l)
{
    return QStringLiteral("%1 %2 %3").arg(msg).arg(w).arg(l);
}

}  // namespace

TEST(CompanionCommandLineTest, ViewersGetTheirArguments)
{
    // The regime letter is appended to the year ("2011" plus "R" gives "2011R"). The contents
    // filter passes through unchanged, and "auto" always comes last.
    EXPECT_EQ(RegulationsViewerArguments("5.4.1", "CZ", 2011, "", -1),
              (QStringList{"5.4.1", "CZ", "2011", "-1", "auto"}));
    EXPECT_EQ(RegulationsViewerArguments("1.2.1", "CZ", 2011, "R", -1),
              (QStringList{"1.2.1", "CZ", "2011R", "-1", "auto"}));
    EXPECT_EQ(RegulationsViewerArguments("8.1.5", "DE", 2009, "N", 12),
              (QStringList{"8.1.5", "DE", "2009N", "12", "auto"}));
    // A text with blanks stays one argument: nothing is split or interpreted by a shell.
    EXPECT_EQ(PackagingsViewerArguments("EN", "1A1; rm"), (QStringList{"EN", "1A1; rm"}));
}

// With no viewer running, each call starts the program. The second call passes an empty letter, so
// the current set index 1 supplies "R" and the year becomes "2009R".
TEST_F(CompanionsTest, OpenRegulationStartsTheViewerWhenNoneRuns)
{
    OpenRegulation("1.2.1", "CZ", 2011, "", -1);
    core::Run().RegulationSetIndex = 1;
    OpenRegulation("ochr.vzd", "EN", 2009, "", 3);
    ASSERT_EQ(m_starts.size(), 2u);
    EXPECT_EQ(m_starts[0].program, "/opt/velmar/bin/lexmora");
    EXPECT_EQ(m_starts[0].arguments, (QStringList{"1.2.1", "CZ", "2011", "-1", "auto"}));
    EXPECT_EQ(m_starts[1].arguments, (QStringList{"ochr.vzd", "EN", "2009R", "3", "auto"}));
}

TEST_F(CompanionsTest, OpenRegulationSendsItsFourMessagesInOrderThenActivates)
{
    // The helper prints "ready" once its window exists, so the messages sent afterwards are not
    // lost.
    ReceiverProcess viewer(ClassRegulationsViewer);
    ASSERT_EQ(viewer.nextLine(), "ready");
    core::Run().RegulationSetIndex = 1;
    OpenRegulation("6.8.2.6", "CZ", 2011, "", -1);
    EXPECT_EQ(viewer.nextLine(), line(platform::WM_SIZE, platform::SIZE_RESTORED, 0));
    EXPECT_EQ(viewer.nextLine(), line(WM_SETREGULATION, 2011, 1));
    EXPECT_EQ(viewer.nextLine(), line(WM_SETCONTENTSFILTER, -1, 0));
    EXPECT_EQ(viewer.nextLine(), line(WM_SHOWPARAGRAPH, 6, 80206));
    EXPECT_EQ(viewer.nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));
    // The viewer was found, so nothing was started.
    EXPECT_TRUE(m_starts.empty());

    // An explicit letter wins over the current regime; a paragraph the message cannot carry is
    // not sent at all (no half-applied switch of year and regime).
    OpenRegulation("1.1.3.6X", "CZ", 2009, "N", 5);
    EXPECT_EQ(viewer.nextLine(), line(platform::WM_SIZE, platform::SIZE_RESTORED, 0));
    EXPECT_EQ(viewer.nextLine(), line(WM_SETREGULATION, 2009, 2));
    EXPECT_EQ(viewer.nextLine(), line(WM_SETCONTENTSFILTER, 5, 0));
    EXPECT_EQ(viewer.nextLine(), line(WM_SHOWPARAGRAPH, -1, 10306));
    EXPECT_EQ(viewer.nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));
    OpenRegulation("ochr.vzd", "CZ", 2011, "", -1);
    // The posted marker arrives next, which proves OpenRegulation sent nothing at all for
    // "ochr.vzd".
    platform::PostMessage(platform::FindWindow(ClassRegulationsViewer), 0x7777, 0, 0);
    EXPECT_EQ(viewer.nextLine(), line(0x7777, 0, 0));
}

TEST_F(CompanionsTest, OpenPackagingWaitsForTheViewerToBeReady)
{
    // The receiver answers ready only after its second query. Three ready queries are therefore
    // expected before the show message, which is followed by activation.
    ReceiverProcess viewer(ClassPackagingsViewer, {"--ready-after", "2"});
    ASSERT_EQ(viewer.nextLine(), "ready");
    EXPECT_TRUE(OpenPackaging("1A1", "CZ", 2011, "no answer"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(viewer.nextLine(), line(WM_QUERYPACKAGINGREADY, 0, 0));
    EXPECT_EQ(viewer.nextLine(), line(WM_SHOWPACKAGING, 1, 670524715));
    EXPECT_EQ(viewer.nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));
    // The no-answer text is shown only on failure, so nothing is collected here.
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(CompanionsTest, OpenPackagingGivesUpOnAViewerThatNeverGetsReady)
{
    ReceiverProcess viewer(ClassPackagingsViewer, {"--ready-after", "1000000"});
    ASSERT_EQ(viewer.nextLine(), "ready");
    // Lowered timeouts make the give-up quick. OpenPackaging then returns false and shows the
    // given text exactly once.
    platform::SetMessageTimeouts({1000, 200});
    EXPECT_FALSE(OpenPackaging("1A1", "CZ", 2011, "The packagings viewer does not answer."));
    EXPECT_EQ(m_messages, QStringList{"The packagings viewer does not answer."});
}

TEST_F(CompanionsTest, OpenPackagingStartsTheViewerWhenNoneRuns)
{
    EXPECT_TRUE(OpenPackaging("4G", "PL", 2011, QString()));
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0].program, "/opt/velmar/bin/pakveil");
    // The packagings viewer takes the language first and the packaging code second, the reverse of
    // the call's argument order.
    EXPECT_EQ(m_starts[0].arguments, (QStringList{"PL", "4G"}));
}

TEST_F(CompanionsTest, AViewerThatCannotStartIsReportedWithItsPath)
{
    // The starter fails, so each opener reports failure, with %s replaced by the full program path
    // under ProgramDir.
    SetProgramStarter([](const QString&, const QStringList&) { return false; });
    const struct {
        const char* name;
        std::function<bool()> open;
        const char* program;
    } cases[] = {
        {"regulations", [] { return OpenRegulation("1.1", "CZ", 2011, "", -1, "Cannot start %s."); }, "lexmora"},
        {"packagings", [] { return OpenPackaging("1A1", "CZ", 2011, "no answer", "Cannot start %s."); }, "pakveil"},
    };
    for (const auto& c : cases) {
        m_messages.clear();
        EXPECT_FALSE(c.open()) << c.name;
        EXPECT_EQ(m_messages, QStringList{QString("Cannot start /opt/velmar/bin/%1.").arg(c.program)}) << c.name;
    }
}

// A companion counts as installed only when its file exists in ProgramDir and has the owner
// execute permission; the other companion stays missing.
TEST_F(CompanionsTest, ACompanionIsInstalledWhenItsProgramFileIsThere)
{
    QTemporaryDir folder;
    core::Run().ProgramDir = folder.path() + "/";
    EXPECT_FALSE(CompanionInstalled(ProgramRegulationsViewer));
    QFile program(core::Run().ProgramDir + ProgramRegulationsViewer);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    EXPECT_FALSE(CompanionInstalled(ProgramRegulationsViewer));  // not executable
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    EXPECT_TRUE(CompanionInstalled(ProgramRegulationsViewer));
    EXPECT_FALSE(CompanionInstalled(ProgramPackagingsViewer));
}

TEST_F(CompanionsTest, RubelonIsStartedAndBroughtToFront)
{
    std::unique_ptr<ReceiverProcess> rubelon;
    // The starter plays the started program by creating its receiver, so StartRubelon finds the
    // window and activates it.
    SetProgramStarter([&](const QString& program, const QStringList&) {
        m_starts.push_back({program, {}});
        rubelon = std::make_unique<ReceiverProcess>(ClassRubelon);
        return true;
    });
    EXPECT_TRUE(StartRubelon("not started"));
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0].program, "/opt/velmar/bin/rubelon");
    ASSERT_TRUE(rubelon);
    EXPECT_EQ(rubelon->nextLine(), "ready");
    EXPECT_EQ(rubelon->nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));

    // Running already: only brought to the front.
    EXPECT_TRUE(StartRubelon("not started"));
    EXPECT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(rubelon->nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));
}

TEST_F(CompanionsTest, RubelonThatNeverShowsItsWindowTimesOut)
{
    platform::SetMessageTimeouts({500, 200});
    // The default starter creates no window, so the wait runs out, the call returns false and the
    // given text is shown.
    EXPECT_FALSE(StartRubelon("Rubelon did not start."));
    EXPECT_EQ(m_messages, QStringList{"Rubelon did not start."});
}

TEST_F(CompanionsTest, ClosingAViewerWaitsUntilItHandledTheClose)
{
    ReceiverProcess viewer(ClassRegulationsViewer);
    ASSERT_EQ(viewer.nextLine(), "ready");
    // Closing waits until the viewer has handled WM_CLOSE; the helper then exits with code 0.
    CloseRegulationsViewer();
    EXPECT_EQ(viewer.nextLine(), line(platform::WM_CLOSE, 0, 0));
    EXPECT_EQ(viewer.waitForExit(), 0);
    ClosePackagingsViewer();  // none runs: nothing happens
}
