// The floor of the start benchmark: a bare page-engine window that loads one page, then says
// "ready" on its output and stays until it is ended.
#include "platform/browser/browserengine.h"

#include <QApplication>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char** argv)
{
    platform::PrepareBrowserEngine();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: barepage <page.html>\n");
        return 2;
    }
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&](bool ok) {
        std::printf(ok ? "ready\n" : "failed\n");
        std::fflush(stdout);
    });
    view.resize(800, 600);
    view.show();
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    return app.exec();
}
