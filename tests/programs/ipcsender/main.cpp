// A stand-in for a program that sends one window message, driven by the tests of the receivers.
// It prints the answer of a sent message, "posted" for a posted one, or "none" when the window was
// not found or did not answer.
//   --class NAME    the window class to send to
//   --msg N         message number (0x... allowed); --wparam N, --lparam N its parameters
//   --post          post instead of sending
//   --timeout MS    send time-out
#include "platform/ipc/messaging.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption classOption("class", "", "name");
    const QCommandLineOption msgOption("msg", "", "n");
    const QCommandLineOption wOption("wparam", "", "n", "0");
    const QCommandLineOption lOption("lparam", "", "n", "0");
    const QCommandLineOption postOption("post");
    const QCommandLineOption timeoutOption("timeout", "", "ms");
    parser.addOptions({classOption, msgOption, wOption, lOption, postOption, timeoutOption});
    parser.process(app);
    if (parser.isSet(timeoutOption)) {
        const int ms = parser.value(timeoutOption).toInt();
        platform::SetMessageTimeouts({ms, ms});
    }
    const platform::WindowHandle window = platform::FindWindow(parser.value(classOption));
    const quint32 msg = parser.value(msgOption).toUInt(nullptr, 0);
    const qint32 w = parser.value(wOption).toInt();
    const qint32 l = parser.value(lOption).toInt();
    QString answer = QStringLiteral("none");
    if (window && parser.isSet(postOption)) {
        if (platform::PostMessage(window, msg, w, l))
            answer = QStringLiteral("posted");
    } else if (window) {
        if (const auto result = platform::SendMessage(window, msg, w, l))
            answer = QString::number(*result);
    }
    std::fputs(qPrintable(answer + QLatin1Char('\n')), stdout);
    return 0;
}
