// The viewer's window: its start, pages, anchors, contents, steps, history, change marks, menus and
// languages.
#include "controls/tagtreeview.h"
#include "platform/browser/browserview.h"
#include "viewerfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

using regulations::TfrmOdkazy;

namespace {

// Collects the visible text of each top-level contents item in order.
QStringList topLevelTexts(TfrmOdkazy& form)
{
    QStringList texts;
    for (int i = 0; i < form.TagTreeView1->topLevelItemCount(); ++i)
        texts << form.TagTreeView1->topLevelItem(i)->text(0);
    return texts;
}

}  // namespace

TEST_F(ViewerTest, TheCommandLineChoosesThePageAnchorYearAndRegime)
{
    // An empty command line opens 1.1 at year index 4; 2009 selects index 3; 2011R selects the
    // rail regime, index 1, with year index 4.
    const struct {
        QStringList arguments;
        const char* page;
        const char* anchor;
        int year;
        int regime;
        const char* title;
    } cases[] = {
        {{}, "1.1", "1.1", 4, 0, "1.1"},
        {{"7.5.2.1", "CZ", "2009"}, "7.5", "7.5.2.1", 3, 0, "7.5"},
        {{"7.5.2", "EN", "2011R", "-1", "auto"}, "7.5", "7.5.2", 4, 1, "7.5"},
        // A page the regime does not have shows nothing.
        {{"1.1.3.6X", "EN", "2011R"}, "", "", 4, 1, ""},
    };
    for (const auto& c : cases) {
        auto form = open(c.arguments);
        EXPECT_EQ(form->CurrentPage(), c.page) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(form->CurrentAnchor(), c.anchor) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(form->YearIndex(), c.year);
        EXPECT_EQ(form->RegimeIndex(), c.regime);
        // The title is checked only when a page is expected, because the last case shows nothing.
        if (*c.title) {
            EXPECT_EQ(eval(*form, "document.title").toString(), c.title);
        }
    }
}

TEST_F(ViewerTest, AParagraphIsScrolledToTheTop)
{
    auto form = open({"1.1.3.3", "EN", "2011"});
    // The wait ends once the page has scrolled at all; the anchor's top must then lie within 2
    // pixels of the viewport's top.
    ASSERT_TRUE(QTest::qWaitFor([&] { return eval(*form, "window.scrollY").toDouble() > 0; }, 10000));
    EXPECT_LT(std::abs(eval(*form, "document.getElementsByName('1.1.3.3')[0].getBoundingClientRect().top").toDouble()), 2.0);
}

TEST_F(ViewerTest, ContentsFollowTheContentsItemAndOpenTheirParagraphs)
{
    // The fourth argument, 1, limits the contents to the two chapters of that contents item;
    // SetContentsItem(-1) then shows the whole tree with its seven parts.
    auto form = open({"5.4.1", "CZ", "2011", "1"}, "CZ");
    EXPECT_EQ(topLevelTexts(*form), (QStringList{QStringLiteral("5.4 - Dokumentace"),
                                                 QStringLiteral("8.1 - Obecné požadavky na dopravní jednotky a výstroj")}));
    form->SetContentsItem(-1);
    const QStringList whole = topLevelTexts(*form);
    ASSERT_EQ(whole.size(), 7);
    EXPECT_EQ(whole[0], QStringLiteral("<b>1 - Část 1 Obecná ustanovení</b>"));

    // A chapter line of the first level opens its part page.
    form->TagTreeView1->setCurrentItem(form->TagTreeView1->topLevelItem(4));
    emit form->TagTreeView1->itemClicked(form->TagTreeView1->topLevelItem(4), 0);
    ASSERT_TRUE(loaded(*form));
    EXPECT_EQ(form->CurrentPage(), "5");
    EXPECT_EQ(form->CurrentParagraph(), "5");
}

TEST_F(ViewerTest, ChapterStepsAndHistoryWalkThePages)
{
    auto form = open({"5.4.1", "EN", "2011"});
    // The first step stays on page 5.4, so no load is awaited; the second crosses to chapter 6.1
    // and has to wait for the page.
    form->ChapterStep(true);
    EXPECT_EQ(form->CurrentParagraph(), "5.4.3");
    EXPECT_EQ(form->CurrentAnchor(), "5.4.3");
    form->ChapterStep(true);
    ASSERT_TRUE(loaded(*form));
    EXPECT_EQ(form->CurrentPage(), "6.1");
    form->ChapterStep(false);
    EXPECT_EQ(form->CurrentPage(), "5.4");
    EXPECT_EQ(form->CurrentParagraph(), "5.4.3");

    // Visited: 5.4.1, 5.4.3, 6.1, 5.4.3.
    form->HistoryStep(true);
    EXPECT_EQ(form->CurrentPage(), "6.1");
    form->HistoryStep(true);
    form->HistoryStep(true);
    EXPECT_EQ(form->CurrentParagraph(), "5.4.1");
    // Before the first visit lies the empty slot, which shows nothing.
    form->HistoryStep(true);
    EXPECT_EQ(form->CurrentParagraph(), "");
    EXPECT_EQ(form->CurrentPage(), "5.4");
    // Two steps forward from the empty slot give 5.4.1 and then 5.4.3.
    form->HistoryStep(false);
    form->HistoryStep(false);
    EXPECT_EQ(form->CurrentParagraph(), "5.4.3");
    // Replaying the history recorded nothing new: forward still leads on.
    form->HistoryStep(false);
    EXPECT_EQ(form->CurrentPage(), "6.1");
}

TEST_F(ViewerTest, ChangeMarksAreShownAndHidden)
{
    auto form = open({"3.4.2", "EN", "2011"});
    const QString colour = "getComputedStyle(document.getElementsByTagName('ins')[0]).color";
    const QString deleted = "getComputedStyle(document.getElementsByTagName('del')[0]).display";
    // The change marks count as shown when the first ins element is red; hiding them hides del
    // elements and turns ins text black.
    ASSERT_TRUE(QTest::qWaitFor([&] { return eval(*form, colour).toString() == "rgb(255, 0, 0)"; }, 10000));
    EXPECT_EQ(form->btnChanges->text(), "Hide changes");
    form->btnChanges->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return eval(*form, deleted).toString() == "none"; }, 10000));
    EXPECT_EQ(eval(*form, colour).toString(), "rgb(0, 0, 0)");
    EXPECT_EQ(form->btnChanges->text(), "Show changes");

    // The oldest editions have nothing to compare with.
    form->SelectYear(0);
    EXPECT_FALSE(form->btnChanges->isEnabled());
}

TEST_F(ViewerTest, YearAndRegimeItemsReloadTheRegulation)
{
    auto form = open({"7.5.2", "EN", "2011"});
    QList<QAction*> years = form->miVersion->actions();
    // The year menu holds five editions from 2003, and the checked fifth one matches the 2011 that
    // was asked for.
    ASSERT_EQ(years.size(), 5);
    EXPECT_EQ(years[0]->text(), "2003");
    EXPECT_TRUE(years[4]->isChecked());
    years[3]->trigger();
    ASSERT_TRUE(loaded(*form));
    EXPECT_EQ(form->YearIndex(), 3);
    EXPECT_EQ(form->CurrentPage(), "7.5");

    // mirtRID is the rail regime item; once it is chosen, the mirtADRN item is disabled and the
    // rail tree of 2009 has four chapters.
    QAction* rail = form->PopupMenu1->findChild<QAction*>("mirtRID");
    ASSERT_TRUE(rail);
    rail->trigger();
    ASSERT_TRUE(loaded(*form));
    EXPECT_EQ(form->RegimeIndex(), 1);
    EXPECT_TRUE(rail->isChecked());
    EXPECT_TRUE(eval(*form, "document.body.innerText").toString().contains("wagon"));
    EXPECT_FALSE(form->PopupMenu1->findChild<QAction*>("mirtADRN")->isEnabled());
    EXPECT_EQ(topLevelTexts(*form).size(), 4);  // 4.1.4, 4.1.10, 5.4, 7.5 in 2009 rail
}

TEST_F(ViewerTest, EveryLanguageFitsTheScreen)
{
    auto form = open({"1.1", "EN", "2011"});
    for (const char* language : {"CZ", "EN", "DE", "FR", "SK", "PL"}) {
        form->SetLanguage(language);
        EXPECT_FALSE(form->windowTitle().isEmpty()) << language;
        for (QToolButton* button : form->ToolBar1->findChildren<QToolButton*>()) {
            // Only buttons named btn or ToolButton are checked for a caption; the toolbar's other
            // buttons are skipped.
            if (!button->objectName().startsWith("btn") && !button->objectName().startsWith("ToolButton"))
                continue;
            EXPECT_FALSE(button->text().isEmpty()) << language << " " << button->objectName().toStdString();
        }
        // The buttons widen for their captions; the bar still fits the screen.
        EXPECT_LE(form->ToolBar1->sizeHint().width(), 1366) << language;
        EXPECT_LE(form->cbHledat->sizeHint().width(), 200 - 8) << language;
        EXPECT_FALSE(form->miVersion->title().isEmpty()) << language;
    }
    // PL is the last language set, so the title is the Polish one.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lexmora - przepisy"));
}
