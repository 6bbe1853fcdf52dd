/*
 * Tests how the main window's search box and TSubstanceNavigator move between substances: typed
 * searches, the type switch, history back and forward, next in list order, and bookmarks kept in
 * the user ADR.ini. SetUp writes bookmark 4 for 1090 and sends every platform message into
 * messages, so a failed search can be checked without a dialog. The type helper mimics a user, and
 * a search runs only when Enter is pressed before the box is left. TearDown destroys the window
 * before clearing the sink.
 */
#include "controls/acombobox.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "mainwindow/frmadr.h"
#include "mainwindow/substancenavigator.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "velmarfixture.h"

#include "tests/support/testutil.h"

#include <QDir>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace mainwindow;

namespace {

class Navigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.prepareRunState();
        folders.writeUserIni("[Lang]\nLanguage=CZ\n[Bookmarks]\nBookmark4UN=1090\nBookmark4NR=\n");
        // Captures this, which is why the window is reset before the sink is cleared in TearDown.
        platform::SetMessageSink([this](const QString& text) { messages << text; });
        window = std::make_unique<TfrmADR>(core::Run(), dm, StartVelmar(core::Run(), dm, {}));
        window->show();
        navigator = window->Navigator;
    }
    void TearDown() override
    {
        window.reset();
        platform::SetMessageSink(nullptr);
    }

    // Typed text and Enter: the box is left and the search runs.
    void type(const QString& text)
    {
        window->cbText->SetText(text);
        QTest::keyClick(window->cbText, Qt::Key_Return);
        emit window->cbText->OnExit();
    }

    VelmarFolders folders;
    core::Tdm dm;
    std::unique_ptr<TfrmADR> window;
    TSubstanceNavigator* navigator = nullptr;
    QStringList messages;
};

}  // namespace

TEST_F(Navigation, SearchBoxHistoryAndMessages)
{
    type("1203");
    EXPECT_EQ(window->lblCislo->text(), "1203");
    EXPECT_TRUE(window->edNazev->text().startsWith("BENZIN")) << window->edNazev->text().toStdString();
    // The first search puts one entry into the box's list.
    EXPECT_EQ(window->cbText->count(), 1);
    EXPECT_TRUE(QFontInfo(window->cbText->font()).fixedPitch());
    QTest::mouseDClick(window->cbText->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(window->cbText->lineEdit()->selectedText(), "1203");

    // Three entries under one number: all three listed, the first shown, a pick shows another.
    type("1202");
    EXPECT_EQ(window->lblCislo->text(), "1202");
    ASSERT_EQ(window->cbText->count(), 3);
    // A list item begins with class, classification code, packing group and UN number, separated
    // by bars.
    EXPECT_TRUE(window->cbText->itemText(0).startsWith("  3|  F1|III|1202|"));
    window->cbText->setCurrentIndex(1);
    // CurrentMatter joins UN number and suffix, so 1202 with suffix 1 gives "12021".
    EXPECT_EQ(window->CurrentMatter(), "12021");

    // A word typed in the number mode searches by name.
    window->cbTyp->SetItemIndex(0);
    type("aceton");
    // Text that is not a number switches the search type to 1 by itself.
    EXPECT_EQ(window->cbTyp->ItemIndex(), 1);
    EXPECT_EQ(window->lblCislo->text(), "1090");

    type("9999");
    // A failed search keeps the previous entry, reports one message and empties the box.
    EXPECT_EQ(window->lblCislo->text(), "1090");
    EXPECT_EQ(messages, QStringList{"Látka nebyla nalezena."});
    EXPECT_TRUE(window->cbText->Text().isEmpty());

    // Leaving the box without Enter does not search.
    window->cbText->SetText("0081");
    emit window->cbText->OnExit();
    EXPECT_EQ(window->lblCislo->text(), "1090");

    // Back runs through 12021 and 1202, with neither the failed search nor the text left without
    // Enter in the history; forward twice returns to 1090.
    navigator->btnZpetClick();
    EXPECT_EQ(window->CurrentMatter(), "12021");
    navigator->btnZpetClick();
    EXPECT_EQ(window->CurrentMatter(), "1202");
    navigator->btnVpredClick();
    navigator->btnVpredClick();
    EXPECT_EQ(window->lblCislo->text(), "1090");

    // WMGotoSubstance returns 0 here, and the entry is shown with four digits.
    EXPECT_EQ(navigator->WMGotoSubstance(81, -1), 0);
    EXPECT_EQ(window->lblCislo->text(), "0081");
    // Next follows list order from 0081 to 1005, and back then returns to 0081.
    navigator->btnNextClick();
    EXPECT_EQ(window->lblCislo->text(), "1005");
    navigator->btnZpetClick();
    EXPECT_EQ(window->lblCislo->text(), "0081");
}

TEST_F(Navigation, TheSearchFillsTheLabelRow)
{
    // The pictures beside the built programs.
    core::Run().ProgramDir = QDir(testutil::binPath(".")).absolutePath() + "/";
    type("1017");
    EXPECT_EQ(window->lblCislo->text(), "1017");
    // Slots 0 to 3 hold 2.3, 5.1, 8 and the mark, and slot 4 stays empty; 1845 then empties slot
    // 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(window->dangerLabels[i]->pixmap().isNull()) << i;  // 2.3, 5.1, 8 and the mark
    EXPECT_TRUE(window->dangerLabels[4]->pixmap().isNull());
    type("1845");
    EXPECT_TRUE(window->dangerLabels[0]->pixmap().isNull());
}

TEST_F(Navigation, Bookmarks)
{
    // Bookmark 4 comes from the ini written in SetUp.
    EXPECT_TRUE(navigator->Bookmarks().IsSet(4));
    navigator->miZalGo0Click(4);
    EXPECT_EQ(window->lblCislo->text(), "1090");
    EXPECT_EQ(navigator->CurrentBookmark(), 4);

    navigator->WMGotoSubstance(1202, 1);
    // Stores the current entry, 1202 with suffix 1, as bookmark 3 in the user ini in the data
    // folder and makes 3 the current bookmark.
    navigator->miZal0Click(3);
    platform::TIniFile ini(folders.dataDir() + "ADR.ini");
    EXPECT_EQ(ini.ReadString("Bookmarks", "Bookmark3UN", {}), "1202");
    EXPECT_EQ(ini.ReadString("Bookmarks", "Bookmark3NR", {}), "1");
    EXPECT_EQ(navigator->CurrentBookmark(), 3);
    navigator->Prvnltka1Click();
    // After Prvnltka1Click no bookmark is current; going to 3 still restores "12021".
    EXPECT_EQ(navigator->CurrentBookmark(), -1);
    navigator->miZalGo0Click(3);
    EXPECT_EQ(window->CurrentMatter(), "12021");
}
