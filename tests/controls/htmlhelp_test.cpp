/*
 * Tests the help support: sitemap files parsed into levelled entries, a help file path mapped to
 * its folder, a word search over the folder's pages, and F1 on a form opening a help window on a
 * set topic. Every test reads the fixture folder under tests/controls/fixtures/help. The THtmlHelp
 * test names that folder with ".chm" appended, which relies on helpFolder dropping that suffix.
 */
#include "controls/helpfolder.h"
#include "controls/helpwindow.h"
#include "controls/htmlhelp.h"
#include "platform/form.h"
#include "tests/support/testutil.h"
#include "widgettest.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

QString fixture()
{
    return testutil::sourcePath("tests/controls/fixtures/help");
}

}  // namespace

TEST(HelpFolder, ReadsContentsAndIndexSitemaps)
{
    // Levels come from list nesting: entry 1 sits one level below entry 0, and entry 2 is back at
    // the top.
    const QList<HelpEntry> toc = parseHelpSitemap(readHelpPage(fixture() + "/toc.hhc"));
    ASSERT_EQ(toc.size(), 3);
    EXPECT_EQ(toc[0].level, 0);
    EXPECT_EQ(toc[0].name, QString::fromUtf8("Úvod"));
    EXPECT_EQ(toc[1].level, 1);
    EXPECT_EQ(toc[1].local, "help/search.htm#un");
    EXPECT_EQ(toc[2].level, 0);
    EXPECT_EQ(toc[2].name, QString::fromUtf8("Nákladní list & CMR"));  // entities decoded
    // A list item that holds no object yields no entry, so the result is empty rather than holding
    // a nameless entry.
    EXPECT_TRUE(parseHelpSitemap("<ul><li>no objects</ul>").isEmpty());

    // A ".chm" suffix is stripped, and a path without one comes back unchanged.
    EXPECT_EQ(helpFolder("/opt/velmar/help/adr_cz.chm"), "/opt/velmar/help/adr_cz");
    EXPECT_EQ(helpFolder("/opt/velmar/help/adr_cz"), "/opt/velmar/help/adr_cz");
}

TEST(HelpFolder, SearchFindsPagesHoldingEveryWord)
{
    struct Case {
        const char* query;
        QStringList pages;
    };
    // A page is found only when all words of the query occur in its text, regardless of case. Tag
    // names such as title are not searched, two words from different pages find nothing, and a
    // blank query finds nothing.
    const Case cases[] = {
        {"cmr", {"help/note.htm"}},                           // a Windows-1250 page
        {"NÁKLADNÍ list", {"help/note.htm"}},
        {"enter UN", {"help/search.htm"}},                    // markup is no part of the text
        {"title", {}},
        {"cmr enter", {}},
        {"  ", {}},
    };
    for (const Case& c : cases) {
        QStringList pages;
        for (const HelpHit& hit : searchHelpFolder(fixture(), QString::fromUtf8(c.query)))
            pages << hit.page;
        EXPECT_EQ(pages, c.pages) << c.query;
    }
    // value(0) yields a default hit on an empty list, so a failed search fails this check instead
    // of crashing.
    EXPECT_EQ(searchHelpFolder(fixture(), "CMR").value(0).title, QString::fromUtf8("Nákladní list"));
}

TEST(HtmlHelp, F1OpensTheTopicOnceOneIsSet)
{
    platform::TForm form;
    auto* help = new THtmlHelp(&form);
    help->SetHtmlHelpFile(fixture() + ".chm");
    controltest::showActive(form);
    QTest::keyClick(&form, Qt::Key_F1);
    // HelpWindow() returns a window even before any topic has been shown.
    EXPECT_FALSE(help->HelpWindow()->isVisible()) << "no topic yet";

    help->SetHtmlHelpTopic("search.htm");
    QTest::keyClick(&form, Qt::Key_F1);
    THelpWindow* window = help->HelpWindow();
    EXPECT_TRUE(window->isVisible());
    // The topic name is looked up in the help subfolder of the fixture folder.
    EXPECT_TRUE(window->wbPage->source().toLocalFile().endsWith("help/search.htm"));
    // The contents tree mirrors toc.hhc: two top-level entries, the first with one child.
    EXPECT_EQ(window->tvContents->topLevelItemCount(), 2);
    EXPECT_EQ(window->tvContents->topLevelItem(0)->childCount(), 1);
    EXPECT_TRUE(window->wbPage->toPlainText().contains("Enter"));

    help->ShowSearch();
    window->Search("cmr");
    ASSERT_EQ(window->lbSearch->count(), 1);
    help->ShowIndex();
    EXPECT_EQ(window->lbIndex->count(), 2);
    EXPECT_NE(window->FindComponent("btnFind"), nullptr);
}
