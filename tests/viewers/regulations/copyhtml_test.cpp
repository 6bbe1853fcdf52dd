/*
 * Checks that CleanCopiedHtml drops ins and del marks in any letter case (del together with its
 * text) and drops a elements while keeping their text, leaving look-alike elements untouched, and
 * that CopyHtmlToClipboard stores plain text and markup side by side.
 */
#include "viewers/regulations/copyhtml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace regulations;

TEST(CopyHtmlTest, ChangeMarksAndLinksLeaveTheCopiedMarkup)
{
    const struct {
        const char* copied;
        const char* cleaned;
    } cases[] = {
        {"a <INS class=\"2011\">new</INS> b", "a new b"},
        {"a <del class=\"2011\">old\nline</del>b", "a b"},
        {"see <a href=\"5.4.1.htm\">5.4.1</a> and <A NAME=\"x\"></A>", "see 5.4.1 and "},
        // Other elements whose names begin with the same letters stay.
        {"<abbr title=\"x\">ADR</abbr><address>a</address><dfn>d</dfn><insert>i</insert>",
         "<abbr title=\"x\">ADR</abbr><address>a</address><dfn>d</dfn><insert>i</insert>"},
        {"<p><ins><a href=\"1202\">UN 1202</a></ins><del><a href=\"1203\">x</a></del></p>", "<p>UN 1202</p>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanCopiedHtml(QString::fromUtf8(c.copied)), QString::fromUtf8(c.cleaned)) << c.copied;
}

TEST(CopyHtmlTest, ClipboardHoldsTheTextAndTheMarkup)
{
    CopyHtmlToClipboard("Packing group II", "<b>Packing group</b> II");
    // The clipboard is read back through the running QGuiApplication.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), "Packing group II");
    EXPECT_EQ(data->html(), "<b>Packing group</b> II");
}
