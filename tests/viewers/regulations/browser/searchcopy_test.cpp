// Search with its hit list and marks, and copying from the page, read back from the page and the
// clipboard.
#include "controls/alistbox.h"
#include "controls/tagtreeview.h"
#include "controls/eedit.h"
#include "platform/browser/browserview.h"
#include "viewerfixture.h"
#include "viewers/regulations/hithighlight.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

using regulations::TfrmOdkazy;

namespace {

// Collects the texts of the hit list in order.
QStringList items(TfrmOdkazy& form)
{
    QStringList list;
    for (int i = 0; i < form.AListBox1->count(); ++i)
        list << form.AListBox1->item(i)->text();
    return list;
}

// The titles-only box is set first, and the text is typed into the focused search field before
// RunSearch reads both.
void search(TfrmOdkazy& form, const QString& text, bool titlesOnly)
{
    form.cbHledat->setChecked(titlesOnly);
    form.edHledatKap->setFocus();
    form.edHledatKap->setText(text);
    form.RunSearch();
}

// Returns, as a script array, the text of each span carrying HitClass, so eval gives a list with
// one entry per marked occurrence.
const QString MarkedTexts = QStringLiteral(
    "Array.prototype.map.call(document.querySelectorAll('span.%1'),function(s){return s.textContent;})")
                                .arg(regulations::HitClass);

}  // namespace

TEST_F(ViewerTest, SearchListsItsHitsAndMarksThemOnThePage)
{
    auto form = open({"1.1", "EN", "2011"});
    // The search button swaps the contents tree for the search panel.
    form->btnHledat->click();
    EXPECT_TRUE(form->paHledani->isVisible());
    EXPECT_FALSE(form->TagTreeView1->isVisible());

    search(*form, "7.5", true);
    EXPECT_EQ(items(*form), (QStringList{"7.5 - Provisions concerning loading, unloading and handling",
                                         "7.5.1 - General provisions concerning loading, unloading and handling",
                                         "7.5.2 - Mixed loading prohibition"}));

    // A full-text search finds the phrase in any letter case; each hit's hint holds the title
    // without its number, as Documentation shows for 5.4.
    search(*form, "Transport Document", false);
    EXPECT_EQ(items(*form), (QStringList{"1.1 - Scope and applicability",
                                         "3.3 - Special provisions applicable to certain articles or substances",
                                         "5.4 - Documentation",
                                         "8.1 - General requirements concerning transport units and equipment on board"}));
    EXPECT_EQ(form->AListBox1->ItemHints()[2], "Documentation");
    // The same text again starts no new search.
    form->AListBox1->clear();
    form->RunSearch();
    EXPECT_EQ(form->AListBox1->count(), 0);

    // The lower-case text counts as a new search; hit 3 is the fourth entry, chapter 8.1.
    search(*form, "transport document", false);
    form->ShowHit(3);
    ASSERT_TRUE(loaded(*form));
    EXPECT_EQ(form->CurrentPage(), "8.1");
    // Each occurrence is marked by itself, in its own letter case.
    QVariant marked;
    // The marks are added after the page loads, so the test polls for up to 10 s until the script
    // returns any.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(marked = eval(*form, MarkedTexts)).toList().isEmpty(); }, 10000));
    EXPECT_EQ(marked.toStringList(), (QStringList{"transport document"}));
    // A hit is marked lime on its own span, while its parent and the page body keep no background
    // colour.
    EXPECT_EQ(eval(*form, QStringLiteral("document.querySelector('span.%1').style.backgroundColor")
                              .arg(regulations::HitClass)).toString(), "lime");
    // The paragraph around it and the page keep their colours.
    EXPECT_EQ(eval(*form, QStringLiteral("document.querySelector('span.%1').parentNode.style.backgroundColor")
                              .arg(regulations::HitClass)).toString(), "");
    EXPECT_EQ(eval(*form, "document.body.style.backgroundColor").toString(), "");

    // Marking again finds no marks of its own.
    EXPECT_EQ(eval(*form, regulations::HighlightScript("transport document")).toInt(), 0);
    EXPECT_EQ(eval(*form, MarkedTexts).toStringList().size(), 1);
}

TEST_F(ViewerTest, CopyLeavesOutChangeMarksAndLinks)
{
    auto form = open({"3.4.2", "EN", "2011"});
    // The paragraph holds deleted and inserted text; the next one a link-free paragraph.
    eval(*form, "var r=document.createRange();r.setStartBefore(document.getElementsByName('3.4.2')[0].parentNode);"
                "r.setEndAfter(document.getElementsByName('3.4.3')[0].parentNode);"
                "var s=getSelection();s.removeAllRanges();s.addRange(r);");
    // A known text on the clipboard shows when the copy has replaced it.
    QGuiApplication::clipboard()->setText("before");
    // Ctrl+C in the page is the viewer's copy, not the engine's.
    QWidget* page = form->WebBrowser1->focusProxy();
    ASSERT_TRUE(page);
    QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text() != "before"; }, 10000));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString html = data->html();
    // The HTML copy must keep one phrase of the paragraph, lose another together with every ins
    // tag and link, and still reach into 3.4.3; the plain text starts at 3.4.2's heading.
    EXPECT_TRUE(html.contains("given in millilitres")) << html.toStdString();
    EXPECT_FALSE(html.contains("for the LQ code")) << html.toStdString();
    EXPECT_FALSE(html.contains("<ins", Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains("<a ", Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains("3.4.3 Inner packagings"));
    EXPECT_TRUE(data->text().startsWith("3.4.2 In combination packagings"));

    // A selection too long for the clipboard leaves it as it was.
    form->WebBrowser1->loadHtml("<html><body><p>" + QString(12000, 'x') + "</p></body></html>");
    ASSERT_TRUE(loaded(*form));
    eval(*form, "getSelection().selectAllChildren(document.body)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return eval(*form, "getSelection().toString().length").toInt() == 12000; }, 10000));
    QGuiApplication::clipboard()->setText("kept");
    bool done = false;
    // copied starts true, so a false can only come from the callback.
    bool copied = true;
    form->CopySelection([&](bool c) {
        copied = c;
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_FALSE(copied);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}
