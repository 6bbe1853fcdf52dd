/*
 * Finds the companion programs by window class and drives them with window messages, starting the
 * executable from the program folder when no window exists. A running Lexmora receives restore,
 * regime, contents filter and packed paragraph in that order. Pakveil is asked repeatedly whether
 * it is ready before the packed code is sent, and Rubelon is only started and brought forward.
 * Each wait uses the start time-out from the messaging layer and processes events between tries.
 */
#include "core/companions.h"

#include "core/companionmessages.h"
#include "core/config.h"
#include "core/messagepacking.h"
#include "core/runstate.h"
#include "core/shellexec.h"
#include "core/specialfolders.h"
#include "platform/ipc/messaging.h"
#include "platform/messagebox.h"

#include <QDeadlineTimer>
#include <QFileInfo>

namespace core {

namespace {

using platform::FindWindow;
using platform::SendMessage;
using platform::WindowHandle;

// Pause between the readiness questions to a starting viewer.
constexpr int ReadyPollMs = 50;

// Codes travel as two decimal digits per character in the 64-bit value beside the year.
bool canCarryPackaging(const QString& code)
{
    // Seven characters at two digits each take 14 decimal digits, and a code unit of 0 or of 100
    // and above does not fit two digits: "4G" (52, 71) passes, "é" (233) does not.
    if (code.isEmpty() || code.size() > 7)
        return false;
    for (QChar c : code)
        if (c.unicode() == 0 || c.unicode() >= 100)
            return false;
    return true;
}

bool startCompanion(const QString& program, const QStringList& arguments, const QString& notStartedText)
{
    // ProgramDir is joined without a separator, so it must end with one.
    const QString path = Run().ProgramDir + program;
    if (StartProgram(path, arguments))
        return true;
    qWarning("Cannot start %s", qPrintable(path));
    // An empty text only logs the failure; otherwise each "%s" becomes the full path.
    if (!notStartedText.isEmpty())
        platform::ShowMessage(QString(notStartedText).replace(QLatin1String("%s"), path));
    return false;
}

void closeViewer(const QString& className)
{
    if (const WindowHandle window = FindWindow(className))
        SendMessage(window, platform::WM_CLOSE, 0, 0);
}

}  // namespace

QStringList RegulationsViewerArguments(const QString& paragraph, const QString& language, int year,
                                       const QString& regimeLetter, int contentsItem)
{
    // For example paragraph "1.1.3", "EN", 2011, "R" and -1 give the arguments 1.1.3, EN, 2011R,
    // -1, auto.
    return {paragraph, language, QString::number(year) + regimeLetter, QString::number(contentsItem),
            QStringLiteral("auto")};
}

QStringList PackagingsViewerArguments(const QString& language, const QString& code)
{
    return {language, code};
}

bool CompanionInstalled(const QString& program)
{
    return QFileInfo(Run().ProgramDir + program).isExecutable();
}

bool OpenRegulation(const QString& paragraph, const QString& language, int year, const QString& regimeLetter,
                    int contentsItem, const QString& notStartedText)
{
    // Road's letter is empty, so an empty argument is replaced by the current regime's letter and
    // then searched for again; a letter not in the table counts as regime 0.
    const QString letter = regimeLetter.isEmpty() ? RegulationSetLetters[Run().RegulationSetIndex % 3] : regimeLetter;
    const auto found = std::find(RegulationSetLetters.begin(), RegulationSetLetters.end(), letter);
    const int regime = found == RegulationSetLetters.end() ? 0 : int(found - RegulationSetLetters.begin());
    const WindowHandle viewer = FindWindow(ClassRegulationsViewer);
    if (!viewer)
        return startCompanion(ProgramRegulationsViewer,
                              RegulationsViewerArguments(paragraph, language, year, letter, contentsItem),
                              notStartedText);
    // A newly started viewer takes the paragraph on its command line, so packing is checked only
    // for a running one, and a failure returns before any message reaches it.
    const auto packed = PackParagraph(paragraph);
    if (!packed)
        return false;
    SendMessage(viewer, platform::WM_SIZE, platform::SIZE_RESTORED, 0);
    SendMessage(viewer, WM_SETREGULATION, year, regime);
    SendMessage(viewer, WM_SETCONTENTSFILTER, contentsItem, 0);
    SendMessage(viewer, WM_SHOWPARAGRAPH, packed->wParam, packed->lParam);
    platform::ActivateWindow(viewer);
    return true;
}

bool OpenPackaging(const QString& code, const QString& language, int year, const QString& notRespondingText,
                   const QString& notStartedText)
{
    const WindowHandle viewer = FindWindow(ClassPackagingsViewer);
    if (!viewer)
        return startCompanion(ProgramPackagingsViewer, PackagingsViewerArguments(language, code), notStartedText);
    if (!canCarryPackaging(code))
        return false;
    const QDeadlineTimer deadline(platform::GetMessageTimeouts().startMs);
    for (;;) {
        // An empty result (no answer within the send time-out) counts as not ready, just like 0.
        const auto ready = SendMessage(viewer, WM_QUERYPACKAGINGREADY, 0, 0);
        if (ready && *ready != 0)
            break;
        if (deadline.hasExpired()) {
            platform::ShowMessage(notRespondingText);
            return false;
        }
        platform::ProcessMessagesFor(ReadyPollMs);
    }
    const MessageParams packed = PackPackaging(code, year);
    SendMessage(viewer, WM_SHOWPACKAGING, packed.wParam, packed.lParam);
    platform::ActivateWindow(viewer);
    return true;
}

bool StartRubelon(const QString& notStartedText)
{
    WindowHandle window = FindWindow(ClassRubelon);
    if (!window) {
        // Whether the start succeeded is not checked here; only the window appearing before the
        // deadline decides the result.
        StartProgram(Run().ProgramDir + ProgramRubelon, {});
        const QDeadlineTimer deadline(platform::GetMessageTimeouts().startMs);
        while (!(window = FindWindow(ClassRubelon))) {
            if (deadline.hasExpired()) {
                platform::ShowMessage(notStartedText);
                return false;
            }
            platform::ProcessMessagesFor(ReadyPollMs);
        }
    }
    platform::ActivateWindow(window);
    return true;
}

void CloseRegulationsViewer()
{
    closeViewer(ClassRegulationsViewer);
}

void ClosePackagingsViewer()
{
    closeViewer(ClassPackagingsViewer);
}

}  // namespace core
