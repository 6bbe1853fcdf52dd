// The viewer between the programs: the messages a stand-in sender delivers, and where the links of
// its pages lead.
#include "controls/tagtreeview.h"
#include "core/companionmessages.h"
#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"
#include "tests/support/receiverprocess.h"
#include "tests/support/testutil.h"
#include "viewerfixture.h"

#include <QProcess>
#include <QTest>

using regulations::TfrmOdkazy;
using testutil::ReceiverProcess;

namespace {

// The answer the stand-in sender printed: a result, or "none".
QString sendFromOtherProgram(quint32 msg, qint32 wParam, qint32 lParam)
{
    QProcess sender;
    sender.start(testutil::binPath("ipcsender"),
                 {"--class", core::ClassRegulationsViewer, "--msg", QString::number(msg), "--wparam",
                  QString::number(wParam), "--lparam", QString::number(lParam), "--timeout", "5000"});
    // This process answers while it waits.
    if (!QTest::qWaitFor([&sender] { return sender.state() == QProcess::NotRunning; }, 20000))
        return QStringLiteral("hung");
    return QString::fromUtf8(sender.readAllStandardOutput()).trimmed();
}

QString line(quint32 msg, qint32 w, qint32 l)
{
    return QStringLiteral("%1 %2 %3").arg(msg).arg(w).arg(l);
}

}  // namespace

TEST_F(ViewerTest, EachMessageOfAnotherProgramIsAnswered)
{
    auto form = std::make_unique<TfrmOdkazy>(m_tables->Lang, *m_tables->Book, m_tables->Boxes.get(), "EN", false,
                                             regulations::ParseViewerCommandLine({}));
    platform::MessageWindow viewerClass(core::ClassRegulationsViewer);
    ASSERT_EQ(viewerClass.claim(), platform::MessageWindow::Claim::Claimed);
    viewerClass.setWindow(form.get());
    viewerClass.setHandler([&form](const platform::WindowMessage& m) { return form->HandleMessage(m); });

    // Ready only once the window has been on the screen.
    EXPECT_EQ(sendFromOtherProgram(core::WM_QUERYREADY, 0, 0), "0");
    form->show();
    EXPECT_EQ(sendFromOtherProgram(core::WM_QUERYREADY, 0, 0), "1");

    EXPECT_EQ(sendFromOtherProgram(core::WM_SHOWPARAGRAPH, 7, 50201), "0");
    EXPECT_EQ(form->CurrentParagraph(), "7.5.2.1");
    EXPECT_EQ(form->CurrentPage(), "7.5");
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(sendFromOtherProgram(core::WM_SHOWPARAGRAPH, -1, 10306), "0");
    EXPECT_EQ(form->CurrentParagraph(), "1.1.3.6X");
    EXPECT_EQ(form->CurrentPage(), "1.1");

    // Year and regime; the page stays when the new text lacks it.
    EXPECT_EQ(sendFromOtherProgram(core::WM_SETREGULATION, 2009, 1), "0");
    EXPECT_EQ(form->YearIndex(), 3);
    EXPECT_EQ(form->RegimeIndex(), 1);
    EXPECT_EQ(form->CurrentPage(), "1.1");
    // A year that is no edition is the newest; a regime that is none keeps the shown one.
    EXPECT_EQ(sendFromOtherProgram(core::WM_SETREGULATION, 2003, 0x300), "0");
    EXPECT_EQ(form->YearIndex(), 4);
    EXPECT_EQ(form->RegimeIndex(), 0);
    EXPECT_EQ(sendFromOtherProgram(core::WM_SETREGULATION, 2011, 7), "0");
    EXPECT_EQ(form->RegimeIndex(), 0);

    EXPECT_EQ(sendFromOtherProgram(core::WM_SETCONTENTSFILTER, 2, 0), "0");
    EXPECT_EQ(form->ContentsItem(), 2);
    EXPECT_EQ(form->TagTreeView1->topLevelItemCount(), 2);  // 3.4 and 7.5 with 7.5.2

    form->showMinimized();
    EXPECT_EQ(sendFromOtherProgram(core::WM_SHOWVIEWER, 0, 0), "0");
    EXPECT_FALSE(form->isMinimized());
    // Messages the viewer does not know get the default answer.
    EXPECT_EQ(sendFromOtherProgram(0x7777, 1, 2), "0");
}

TEST_F(ViewerTest, LinksLeadWithinTheViewerToPakveilAndToVelmar)
{
    auto form = open({"1.1", "EN", "2009"});
    form->FollowLink("5.4.1.htm");
    ASSERT_TRUE(loaded(*form));
    EXPECT_EQ(form->CurrentPage(), "5.4");
    EXPECT_EQ(form->CurrentAnchor(), "5.4.1");
    form->FollowLink("2.2.htm");
    EXPECT_EQ(form->CurrentPage(), "2.2");
    EXPECT_EQ(form->CurrentAnchor(), "2.2");
    form->FollowLink("2.2.3.htm#2.2.3.1.3");
    EXPECT_EQ(form->CurrentPage(), "2.2.3");
    EXPECT_EQ(form->CurrentAnchor(), "2.2.3.1.3");

    // Without Velmar a substance starts it on the shown regulation year; an agreement does nothing.
    form->FollowLink("1202");
    form->FollowLink("M221");
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0].program, "/opt/velmar/bin/velmar");
    EXPECT_EQ(m_starts[0].arguments, (QStringList{"EN", "1202", "2009"}));

    // A running Velmar is found by its class, whatever its language.
    ReceiverProcess velmar(core::ClassMainWindow);
    ASSERT_EQ(velmar.nextLine(), "ready");
    form->FollowLink("1203");
    EXPECT_EQ(velmar.nextLine(), line(core::WM_GOTOSUBSTANCE, 1203, -1));
    EXPECT_EQ(velmar.nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));
    form->FollowLink("M012");
    EXPECT_EQ(velmar.nextLine(), line(core::WM_SHOWAGREEMENT, 12, -1));
    EXPECT_EQ(velmar.nextLine(), line(platform::WM_ACTIVATE, platform::WA_ACTIVE, 0));

    ReceiverProcess pakveil(core::ClassPackagingsViewer);
    ASSERT_EQ(pakveil.nextLine(), "ready");
    form->FollowLink("1A1");
    EXPECT_EQ(pakveil.nextLine(), line(core::WM_QUERYPACKAGINGREADY, 0, 0));
    EXPECT_TRUE(pakveil.nextLine().startsWith(QString::number(core::WM_SHOWPACKAGING) + ' '));
    EXPECT_EQ(m_starts.size(), 1u);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ViewerTest, AVelmarThatDoesNotAnswerIsReported)
{
    ReceiverProcess velmar(core::ClassMainWindow, {"--hang-on", QString::number(core::WM_GOTOSUBSTANCE)});
    ASSERT_EQ(velmar.nextLine(), "ready");
    platform::SetMessageTimeouts({500, 500});
    auto form = open({"1.1", "CZ", "2011"}, "CZ");
    form->FollowLink("1202");
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("Hlavní program neodpovídá. Zkuste to prosím znovu.")});
    EXPECT_TRUE(m_starts.empty());
    velmar.process().kill();
}
