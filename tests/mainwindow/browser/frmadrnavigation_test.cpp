/*
 * Checks how the main window moves between entries: buttons, menu items and keys for next,
 * previous, first and last, the back and forward history, bookmarks kept in the ini, and the
 * dropped list of the search box. The fixture writes an ini that opens on 1090 and stores bookmark
 * 4 as 1203, then starts the window. The bookmark test resets the window and calls start again, so
 * that what was saved is read back into a new window.
 */
#include "controls/acombobox.h"
#include "core/dmvelmar.h"
#include "core/runstate.h"
#include "mainwindow/frmadr.h"
#include "mainwindow/substancenavigator.h"
#include "platform/inifile.h"
#include "velmarfixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class NavigationCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.prepareRunState();
        folders.writeUserIni("[main]\nLastMatter=1090\n[Lang]\nLanguage=CZ\n[Bookmarks]\nBookmark4UN=1203\nBookmark4NR=\n");
        start();
    }

    void start()
    {
        window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window->show();
    }

    // Visibility is checked against the tab page, so the result does not depend on which tab is in
    // front.
    bool imgBookShown() const { return window->imgBook->isVisibleTo(window->TabSheet4); }

    VelmarFolders folders;
    core::Tdm dm;
    std::unique_ptr<TfrmADR> window;
};

}  // namespace

TEST_F(NavigationCommands, ButtonsAndMenuMoveTheEntryAndFollowTheHistory)
{
    EXPECT_EQ(window->lblCislo->text(), "1090");
    EXPECT_FALSE(window->btnZpet->isEnabled());
    EXPECT_FALSE(window->btnVpred->isEnabled());
    EXPECT_EQ(window->btnZpet->text(), "Zpět");
    EXPECT_EQ(window->btnPrior->toolTip(), "Předchozí látka seznamu (Page Up)");
    EXPECT_FALSE(window->btnZpet->icon().pixmap(24).isNull());

    window->btnNext->click();
    EXPECT_EQ(window->CurrentMatter(), "1202");
    window->Dalltka1->trigger();
    EXPECT_EQ(window->CurrentMatter(), "12021");
    // Back becomes available after the first moves. Forward stays off until back has been used.
    EXPECT_TRUE(window->btnZpet->isEnabled());
    EXPECT_FALSE(window->btnVpred->isEnabled());

    window->btnZpet->click();
    EXPECT_EQ(window->CurrentMatter(), "1202");
    EXPECT_TRUE(window->btnVpred->isEnabled());
    window->btnVpred->click();
    EXPECT_EQ(window->CurrentMatter(), "12021");
    EXPECT_FALSE(window->btnVpred->isEnabled());

    window->btnPrior->click();
    EXPECT_EQ(window->CurrentMatter(), "1202");
    window->Pedchozltka1->trigger();
    EXPECT_EQ(window->lblCislo->text(), "1090");
    window->Poslednltka1->trigger();
    EXPECT_EQ(window->lblCislo->text(), "3257");
    window->Prvnltka1->trigger();
    EXPECT_EQ(window->lblCislo->text(), "0012");
    // At the first entry the previous one stays, and is a visit all the same.
    window->btnPrior->click();
    EXPECT_EQ(window->lblCislo->text(), "0012");
    // The visits are counted as 1202, 12021, 1202 again by prior, 1090, 3257, 0012, and 0012 once
    // more. The back and forward steps move the position without adding a visit, so HistoryPos is
    // 7.
    EXPECT_EQ(window->Navigator->History().HistoryPos(), 7);

    // Back over the whole way reaches the empty first slot, where the entry stays.
    for (int i = 0; i < 7; ++i)
        window->btnZpet->click();
    EXPECT_FALSE(window->btnZpet->isEnabled());
    // Six steps back reach 1202, the first visit. The seventh step reaches the empty first slot,
    // where 1202 stays shown.
    EXPECT_EQ(window->lblCislo->text(), "1202");

    EXPECT_TRUE(window->Najdidal1->shortcut() == QKeySequence(Qt::Key_F3));
    // F3 is bound, but the command is neither visible nor enabled.
    EXPECT_FALSE(window->Najdidal1->isVisible() || window->Najdidal1->isEnabled());
    // The ampersand marks the menu's mnemonic letter.
    EXPECT_EQ(window->Poslednltka1->text(), "&Poslední látka");
}

TEST_F(NavigationCommands, KeysMoveTheEntryAndTheSearchBoxTakesTheFocus)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Keys go where the focus is, as the user's do.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    window->edNazev->setFocus();
    press(Qt::Key_PageDown);
    // PageDown moves to the next entry and also hands the focus to the search box.
    EXPECT_EQ(window->CurrentMatter(), "1202");
    EXPECT_EQ(QApplication::focusWidget(), window->cbText);
    // The line edit of the search box would take these for its caret.
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window->lblCislo->text(), "3257");
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window->lblCislo->text(), "0012");
    // Ctrl+4 goes to bookmark 4, which the ini stores as 1203.
    press(Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(window->lblCislo->text(), "1203");
}

TEST_F(NavigationCommands, BookmarksShowTheirMarkAndSurviveARestart)
{
    // Stored bookmarks: enabled with their picture, named by number alone.
    EXPECT_TRUE(window->miZalGoItems[4]->isEnabled());
    // Bookmark 3 holds nothing yet, so going to it is disabled.
    EXPECT_FALSE(window->miZalGoItems[3]->isEnabled());
    EXPECT_EQ(window->miZalGoItems[4]->text(), "Záložka 4");
    EXPECT_EQ(window->miZalItems[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4));
    EXPECT_FALSE(imgBookShown());

    window->miZalGoItems[4]->trigger();
    EXPECT_EQ(window->lblCislo->text(), "1203");
    EXPECT_TRUE(imgBookShown());
    // The mark's picture is kept so that a different bookmark can be shown to draw a different
    // mark.
    const QImage four = window->imgBook->pixmap().toImage();

    window->Navigator->WMGotoSubstance(1202, 1);
    EXPECT_FALSE(imgBookShown());
    window->miZalItems[3]->trigger();
    // A bookmark set during this run names its entry after the bookmark number, in both the set
    // item and the go item.
    EXPECT_EQ(window->miZalItems[3]->text(), "Záložka 3 - 1202");
    EXPECT_EQ(window->miZalGoItems[3]->text(), "Záložka 3 - 1202");
    EXPECT_TRUE(window->miZalGoItems[3]->isEnabled());
    EXPECT_TRUE(imgBookShown());
    EXPECT_NE(window->imgBook->pixmap().toImage(), four);
    window->Prvnltka1->trigger();
    EXPECT_FALSE(imgBookShown());

    // Once the window is destroyed, ADR.ini in the data folder holds 1202 under Bookmark3UN.
    window.reset();
    EXPECT_EQ(platform::TIniFile(folders.dataDir() + "ADR.ini").ReadString("Bookmarks", "Bookmark3UN", {}), "1202");
    start();
    EXPECT_TRUE(window->miZalGoItems[3]->isEnabled());
    // After the restart the item shows the number alone, yet going to it lands on 12021. The jump
    // counts as a visit, so back is enabled.
    EXPECT_EQ(window->miZalGoItems[3]->text(), "Záložka 3");
    window->miZalGoItems[3]->trigger();
    EXPECT_EQ(window->CurrentMatter(), "12021");
    EXPECT_TRUE(imgBookShown());
    EXPECT_TRUE(window->btnZpet->isEnabled());
}

TEST_F(NavigationCommands, ArrowKeysInTheDroppedListShowEachEntry)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->cbText->setFocus();
    window->cbText->SetText("1202");
    // After Return and the OnExit signal, the dropped list must be open as the active popup.
    QTest::keyClick(window->cbText, Qt::Key_Return);
    emit window->cbText->OnExit();
    ASSERT_TRUE(QApplication::activePopupWidget());
    // Each Down press in the popup shows the next entry straight away.
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window->CurrentMatter(), "12021");
    QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window->CurrentMatter(), "12022");
    // The pointer passing over an entry only highlights it.
    QAbstractItemView* list = window->cbText->view();
    // Hovering moves the list's current row to 0 but leaves the entry shown.
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(window->CurrentMatter(), "12022");
}
