// A stand-in for a program that receives window messages, driven by the messaging tests. It prints
// "ready" (or "taken" when another process holds its class) and then one line per message
// received: "<msg> <wParam> <lParam>".
//   --class NAME        the window class to claim
//   --ready-after N     answer the readiness queries 0 for the first N times, then 1
//   --hang-on MSG       never answer that message
//   --call-back CLASS   answer message 0x7001 by sending 0x7002 (same WParam) to CLASS, plus one
//   --timeout MS        send and start time-outs of this process
#include "platform/ipc/messagewindow.h"
#include "platform/ipc/messaging.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr quint32 QueryPackagingReady = 0x415;
constexpr quint32 QueryReady = 0x417;
constexpr quint32 CallBack = 0x7001;
constexpr quint32 CalledBack = 0x7002;

void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption classOption("class", "", "name");
    const QCommandLineOption readyOption("ready-after", "", "n", "0");
    const QCommandLineOption hangOption("hang-on", "", "msg", "0");
    const QCommandLineOption callBackOption("call-back", "", "class");
    const QCommandLineOption timeoutOption("timeout", "", "ms");
    parser.addOptions({classOption, readyOption, hangOption, callBackOption, timeoutOption});
    parser.process(app);

    if (parser.isSet(timeoutOption)) {
        const int ms = parser.value(timeoutOption).toInt();
        platform::SetMessageTimeouts({ms, ms});
    }
    const QString className = parser.value(classOption);
    int notReadyAnswers = parser.value(readyOption).toInt();
    const quint32 hangOn = parser.value(hangOption).toUInt(nullptr, 0);
    const QString callBack = parser.value(callBackOption);

    platform::MessageWindow window(className);
    if (window.claim() == platform::MessageWindow::Claim::Taken) {
        say(QStringLiteral("taken"));
        return platform::BringRunningInstanceToFront(className) ? 3 : 4;
    }
    window.setHandler([&](const platform::WindowMessage& m) -> std::optional<qint32> {
        say(QStringLiteral("%1 %2 %3").arg(m.msg).arg(m.wParam).arg(m.lParam));
        if (m.msg == hangOn)
            for (;;)
                ::pause();
        switch (m.msg) {
        case QueryPackagingReady:
        case QueryReady:
            return notReadyAnswers-- > 0 ? 0 : 1;
        case CallBack: {
            const auto answer = platform::SendMessage(platform::FindWindow(callBack), CalledBack, m.wParam, 0);
            return answer ? *answer + 1 : -1;
        }
        case platform::WM_CLOSE:
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            return 0;
        default:
            return std::nullopt;
        }
    });
    say(QStringLiteral("ready"));
    return app.exec();
}
