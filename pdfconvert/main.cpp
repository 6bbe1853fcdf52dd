// Pagenest: turns saved report files into PDF files beside them. A console program: it shows no
// window, reads no settings and writes nothing but the PDF files.
#include "pdfconvert/pagenest.h"

#include <QGuiApplication>
#include <QThread>

namespace {

// The console carries the converter's own lines only; the toolkit's notes about the missing
// display and runtime folder would read as failures to a caller.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << Qt::endl;
}

}  // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
    // Every parameter is a path, taken before the application could claim options of its own.
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters << QString::fromLocal8Bit(argv[i]);
    // Fonts and painting need a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return pdfconvert::RunPagenest(parameters, out, err, [](int ms) { QThread::msleep(ms); });
}
