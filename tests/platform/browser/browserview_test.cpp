/*
 * Drives a shown BrowserView through real page loads and checks several behaviours. Pages over 2
 * MiB load whole, and whenLoaded work tied to a replaced page is dropped. Clicked links reach the
 * link handler instead of navigating, and anchor scrolling and text search work. Images resolve
 * only under the roots given to setPageFileRoots, and pages neither run script nor open a network
 * connection. Printing yields a PDF with extractable text. Each test builds its own ShownView and
 * then reads page state back with eval. It waits with qWaitFor because loading, finding and
 * printing finish asynchronously.
 */
#include "platform/browser/browserprint.h"
#include "platform/browser/browserview.h"
#include "platform/browser/pagescheme.h"
#include "tests/support/browsertest.h"
#include "tests/support/testutil.h"

#include <QImage>
#include <QTcpServer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using browsertest::clickUntil;
using browsertest::eval;
using browsertest::loadAndWait;
using platform::BrowserView;

namespace {

// Gives each test an 800 by 600 view that is put on screen, since the click and scroll checks need
// a laid-out window; exposed records whether the wait for exposure succeeded.
struct ShownView {
    ShownView()
    {
        view.resize(800, 600);
        view.show();
        exposed = QTest::qWaitForWindowExposed(&view);
    }
    BrowserView view;
    bool exposed = false;
};

}  // namespace

TEST(BrowserView, PageLargerThanTwoMegabytesLoadsWhole)
{
    ShownView s;
    // Each filler is 107 characters but 207 UTF-8 bytes, since each of the 100 ř takes two;
    // stopping at 1,500,000 characters, after about 14,020 fillers, gives about 2.9 MB, so the
    // byte size passes 2 MiB while the character count stays below it.
    const QString filler = QString("<p>%1</p>").arg(QString(100, QChar(0x0159)));  // ř: two bytes each
    QString html = "<html><body>";
    while (html.size() < 1'500'000)
        html += filler;
    // The marker sits at the very end, so reading it back proves the tail of the page was not cut
    // off.
    html += "<p id='end'>Konec</p></body></html>";
    // Guards the premise: were the UTF-8 size under 2 MiB, the test would prove nothing.
    ASSERT_GT(html.toUtf8().size(), 2 * 1024 * 1024);
    ASSERT_TRUE(loadAndWait(s.view, html));
    EXPECT_EQ(eval(s.view, "document.getElementById('end').textContent").toString(), "Konec");
}

TEST(BrowserView, ReplacedPageDropsItsPendingWork)
{
    ShownView s;
    bool first = false;
    bool second = false;
    s.view.loadHtml("<p>one</p>");
    // Registered for the first page, which the second load supersedes, so this callback must not
    // run.
    s.view.whenLoaded([&] { first = true; });
    s.view.loadHtml("<p>two</p>");
    s.view.whenLoaded([&] { second = true; });
    // Waiting for the second page's callback also gives the first one every chance to fire
    // wrongly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second; }, 30000));
    EXPECT_FALSE(first);
    EXPECT_EQ(eval(s.view, "document.body.textContent").toString(), "two");
    // Work asked for once the page stands runs at once.
    bool now = false;
    s.view.whenLoaded([&] { now = true; });
    EXPECT_TRUE(now);
}

TEST(BrowserView, ClickedLinksGoToTheHandlerAndNeverNavigate)
{
    ShownView s;
    QStringList targets;
    s.view.setLinkHandler([&](const QString& t) { targets << t; });
    // Each link is a 400 by 40 block placed absolutely, with {T} replaced by this style just
    // before its top offset, so a click at x 50 and y 20, 120, 220 or 320 lands on exactly one
    // link.
    const QString style = "display:block;position:absolute;left:0;width:400px;height:40px;top:";
    ASSERT_TRUE(loadAndWait(s.view, QString("<body style='margin:0'>"
                                            "<a href='5.4.htm#5.4.1' style='{T}0px'>p</a>"
                                            "<a href='1202' style='{T}100px'>un</a>"
                                            "<a href='#kotva' style='{T}200px'>a</a>"
                                            "<a href='http://example.org/x' style='{T}300px'>n</a>"
                                            "<div style='height:3000px'></div><a name='kotva'></a></body>")
                                        .replace("{T}", style)));
    QWidget* surface = s.view.focusProxy();
    ASSERT_NE(surface, nullptr);
    // The in-page link at y 220 is clicked last, so a scroll to kotva, if one happened, could not
    // move the targets still to be clicked; the tall div gives such a scroll room to show.
    for (int y : {20, 120, 320, 220}) {
        const int before = targets.size();
        // clickUntil repeats the click until the handler has recorded one more target, which
        // covers a page not yet ready for input.
        ASSERT_TRUE(clickUntil(surface, Qt::LeftButton, QPoint(50, y), [&] { return targets.size() > before; }))
            << y;
    }
    // Each href reaches the handler exactly as written, whether relative, numeric, fragment or
    // absolute, in click order.
    EXPECT_EQ(targets, (QStringList{"5.4.htm#5.4.1", "1202", "http://example.org/x", "#kotva"}));
    // All five anchors still being present shows the same document is displayed, so no click
    // navigated away.
    EXPECT_EQ(eval(s.view, "document.getElementsByTagName('a').length").toInt(), 5);
}

TEST(BrowserView, ScrollsToAnchorAndFindsText)
{
    ShownView s;
    // The 5000-pixel div puts the anchor far below the first screen, so a scrollY above 4000 can
    // only come from scrollToAnchor.
    ASSERT_TRUE(loadAndWait(s.view, "<body><div style='height:5000px'>top</div>"
                                    "<a name='5.4.1'>5.4.1</a><p>jehla v kupce</p></body>"));
    s.view.scrollToAnchor("5.4.1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return eval(s.view, "window.scrollY").toInt() > 4000; }, 10000));

    std::optional<bool> found;
    // find reports through its callback, so the result is read only once the callback has set the
    // optional: one search is for text on the page, one for absent text.
    s.view.find("jehla", false, false, [&](bool f) { found = f; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return found.has_value(); }, 10000));
    EXPECT_TRUE(*found);
    // Cleared so that the second wait cannot succeed on the first result.
    found.reset();
    s.view.find("seno", false, false, [&](bool f) { found = f; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return found.has_value(); }, 10000));
    EXPECT_FALSE(*found);
}

TEST(BrowserView, PicturesComeOnlyFromTheAllowedFolders)
{
    // Two separate temporary folders hold the same 8 by 6 picture, and only program becomes a page
    // root, so a naturalWidth of 8 means loaded and 0 means refused.
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(program.filePath("label.png")));
    ASSERT_TRUE(picture.save(elsewhere.filePath("label.png")));
    platform::setPageFileRoots({program.path()});

    ShownView s;
    // The four sources are a path inside the root, a path in the other folder, a path that starts
    // in the root but climbs out through ../ into the other folder, and a file URL to the other
    // folder.
    ASSERT_TRUE(loadAndWait(s.view, QString("<img id='in' src='%1'><img id='out' src='%2'>"
                                            "<img id='up' src='%3'><img id='file' src='%4'>")
                                        .arg(program.filePath("label.png"),
                                             elsewhere.filePath("label.png"),
                                             program.path() + "/../" + QFileInfo(elsewhere.path()).fileName()
                                                 + "/label.png",
                                             QUrl::fromLocalFile(elsewhere.filePath("label.png")).toString())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return eval(s.view, "document.images[0].complete").toBool(); }, 10000));
    EXPECT_EQ(eval(s.view, "document.getElementById('in').naturalWidth").toInt(), 8);
    EXPECT_EQ(eval(s.view, "document.getElementById('out').naturalWidth").toInt(), 0);
    EXPECT_EQ(eval(s.view, "document.getElementById('up').naturalWidth").toInt(), 0);
    EXPECT_EQ(eval(s.view, "document.getElementById('file').naturalWidth").toInt(), 0);
    // Restores an empty root list so that later tests in the same process start without these
    // roots.
    platform::setPageFileRoots({});
}

TEST(BrowserView, PagesRunNoScriptAndReachNoNetwork)
{
    // A local listening server catches any request: the stylesheet, image and iframe all point at
    // it, so a fetch would leave a pending connection.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = QString("http://127.0.0.1:%1/").arg(server.serverPort());
    // A running script would rename the title, so a title still reading page shows that scripts
    // are off.
    const QString page = QString("<html><head><title>page</title><link rel='stylesheet' href='%1a.css'></head>"
                                 "<body><img src='%1b.png'><iframe src='%1c.html'></iframe>"
                                 "<script>document.title = 'script ran';</script></body></html>")
                             .arg(address);
    QTemporaryDir dir;
    QFile file(dir.filePath("page.html"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toUtf8());
    file.close();

    ShownView s;
    for (bool fromFile : {false, true}) {
        bool loaded = false;
        if (fromFile)
            s.view.loadFile(file.fileName());
        else
            s.view.loadHtml(page);
        s.view.whenLoaded([&] { loaded = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
        EXPECT_EQ(eval(s.view, "document.title").toString(), "page") << fromFile;
        // Lets a connection that reached the server be queued before hasPendingConnections is
        // asked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(server.hasPendingConnections()) << fromFile;
    }
}

TEST(BrowserView, PrintsToAPdfThatPdftotextReads)
{
    if (!testutil::haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext is missing";
    ShownView s;
    ASSERT_TRUE(loadAndWait(s.view, "<body><h1>Pokyny pro balení P200</h1><p>Tlakové nádoby</p></body>"));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    std::optional<bool> ok;
    // printView finishes asynchronously and reports success through the callback.
    platform::printView(s.view, printer, [&](bool r) { ok = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ok.has_value(); }, 30000));
    ASSERT_TRUE(*ok);
    // With - as its output, pdftotext writes the extracted text to standard output; finding the
    // Czech phrases there, diacritics included, shows the PDF carries real text.
    const auto text = testutil::run("pdftotext", {dir.filePath("page.pdf"), "-"});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(text.out).contains("Pokyny pro balení P200"));
    EXPECT_TRUE(QString::fromUtf8(text.out).contains("Tlakové nádoby"));
}
