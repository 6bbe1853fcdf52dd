/*
 * Runs core::ShowDocumentChanges and core::ShowHtmlInBrowser against a real BrowserView and reads
 * results back through JavaScript with eval. changesPage marks blocks and inline runs as added or
 * deleted by class names. The last argument to ShowDocumentChanges picks the edition: the test
 * expects 4 to act on the 2011 classes and 3 on the 2009 ones. style reads one inline style
 * property of the element with a given id.
 */
#include "core/htmlbrowser.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/browser/browserview.h"
#include "tests/support/browsertest.h"

#include <QDir>
#include <gtest/gtest.h>

using browsertest::eval;
using platform::BrowserView;

namespace {

// "x ins2011" checks that the class is found among several, and the ins element with the bare
// class "2011" counts for that edition as well.
const char* changesPage =
    "<body><div id='gone' class='del2011'>old block</div>"
    "<div id='added' class='x ins2011'><table><tr><td id='cell'>new cell</td></tr></table></div>"
    "<p><ins id='in' class='2011'>new</ins> <del id='out' class='del2011'>old</del>"
    " <ins id='other' class='ins2009'>earlier</ins></p></body>";

QString style(BrowserView& view, const char* id, const char* property)
{
    return eval(view, QString("document.getElementById('%1').style.%2").arg(id, property)).toString();
}

}  // namespace

TEST(ShowDocumentChanges, MarksAndHidesOneEditionsChanges)
{
    BrowserView view;
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(browsertest::loadAndWait(view, changesPage));
    // An empty body would mean the page never loaded, and every style check after it would be
    // meaningless.
    ASSERT_EQ(eval(view, "document.body.textContent").toString().isEmpty(), false);

    // With false, deletions are hidden and additions are shown as plain black text, table cells
    // included.
    core::ShowDocumentChanges(view, false, 4);
    EXPECT_EQ(style(view, "gone", "display"), "none");
    EXPECT_EQ(style(view, "added", "color"), "black");
    EXPECT_EQ(style(view, "added", "textDecoration"), "none");
    EXPECT_EQ(style(view, "cell", "borderColor"), "black");
    EXPECT_EQ(style(view, "in", "color"), "black");
    EXPECT_EQ(style(view, "out", "display"), "none");
    EXPECT_EQ(style(view, "other", "color"), "");  // another edition's mark stays as it is

    // With true, deletions come back struck through, and additions turn red and underlined.
    core::ShowDocumentChanges(view, true, 4);
    EXPECT_EQ(style(view, "gone", "display"), "");
    EXPECT_EQ(style(view, "gone", "textDecoration"), "line-through");
    EXPECT_EQ(style(view, "added", "color"), "red");
    EXPECT_EQ(style(view, "added", "textDecoration"), "underline");
    EXPECT_EQ(style(view, "cell", "borderColor"), "red");
    EXPECT_EQ(style(view, "in", "textDecoration"), "underline");
    EXPECT_EQ(style(view, "out", "display"), "inline");
    EXPECT_EQ(style(view, "out", "textDecoration"), "line-through");

    core::ShowDocumentChanges(view, true, 3);  // the 2009 edition
    EXPECT_EQ(style(view, "other", "color"), "red");
}

TEST(ShowHtmlInBrowser, PageFileIsRemovedOnceShown)
{
    // The special folders are set up first because the test later lists Run().TempDir.
    core::InitSpecialFolders();
    BrowserView view;
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QStringList targets;
    view.setLinkHandler([&](const QString& t) { targets << t; });
    bool loaded = false;
    // With true, the page is shown from a file, as the local-file URL check shows. The later call
    // with false shows it from memory.
    core::ShowHtmlInBrowser(view,
                            "<body style='margin:0'><a href='5.4.1.htm' style='display:block;height:50px'>5.4.1</a>"
                            "<p id='t'>Písemné pokyny</p></body>",
                            true);
    view.whenLoaded([&] { loaded = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000));
    EXPECT_EQ(eval(view, "document.getElementById('t').textContent").toString(), "Písemné pokyny");
    EXPECT_TRUE(view.url().isLocalFile());
    // No file matching the temp_velmar prefix is left behind once the page has loaded.
    EXPECT_TRUE(QDir(core::Run().TempDir).entryList({"temp_velmar*"}, QDir::Files).isEmpty());
    // Its links name page files beside it, and reach the form as such.
    ASSERT_TRUE(browsertest::clickUntil(view.focusProxy(), Qt::LeftButton, QPoint(20, 20),
                                        [&] { return !targets.isEmpty(); }));
    EXPECT_EQ(targets.first(), "5.4.1.htm");

    // The same page from memory; the anchor scrolls once it has loaded.
    core::ShowHtmlInBrowser(view, "<div style='height:4000px'></div><a name='5.4.1'>x</a>", false);
    core::ScrollToAnchor(view, "5.4.1");
    // The scroll happens only after loading, so the test waits up to 30 seconds for scrollY to
    // pass 3000.
    EXPECT_TRUE(QTest::qWaitFor([&] { return eval(view, "window.scrollY").toInt() > 3000; }, 30000));
}
