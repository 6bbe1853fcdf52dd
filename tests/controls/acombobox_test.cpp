/*
 * Tests for TAComboBox, a combo box that can keep a history of entered texts in
 * platform::TRegistry under a key named after the box's object name. The fixture points the
 * registry at a temporary folder before anything reads it, and places the box between two TEEdits
 * in tab order so that leaving the box moves focus to `last`. `leaveWith` focuses the box, sets
 * its text and moves focus away, which is when the tests expect the history to be saved. `stored`
 * reads one value back from that key.
 */
#include "controls/acombobox.h"
#include "controls/eedit.h"
#include "platform/registry.h"
#include "widgettest.h"

#include <QAbstractItemView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace controls;

namespace {

class AComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any registry access so that no test touches the real store.
        platform::TRegistry::SetStorageFolder(m_dir.filePath("registry"));
        // The name must match the key that `stored` reads, Software\TAComboBox\cbZapisy.
        box->setObjectName("cbZapisy");
        QWidget::setTabOrder(first, box);
        QWidget::setTabOrder(box, last);
        controltest::showActive(window);
    }
    // Clears the folder so later tests do not keep a path under m_dir, which is removed with the
    // fixture.
    void TearDown() override { platform::TRegistry::SetStorageFolder(QString()); }

    QString stored(const QString& name)
    {
        platform::TRegistry reg;
        reg.OpenKeyReadOnly("Software\\TAComboBox\\cbZapisy");
        return reg.ReadString(name);
    }
    void leaveWith(const QString& text)
    {
        box->setFocus();
        box->SetText(text);
        last->setFocus();
    }

    QTemporaryDir m_dir;
    QWidget window;
    // Members are initialised in declaration order, so `window` exists before these children are
    // created, and its destruction deletes them.
    TEEdit* first = new TEEdit(&window);
    TAComboBox* box = new TAComboBox(&window);
    TEEdit* last = new TEEdit(&window);
};

}  // namespace

TEST_F(AComboBoxTest, HistoryAppendsEachNewTextOnce)
{
    box->SetSaveItems(true);
    leaveWith("1203");
    leaveWith("1203");
    leaveWith("benzin");
    leaveWith("Benzin");  // letter case makes a new entry
    EXPECT_EQ(box->Items(), (QStringList{"1203", "benzin", "Benzin"}));
    // The count is 3 because the repeated "1203" is not added again, while "Benzin" differs from
    // "benzin" only in case and is added.
    EXPECT_EQ(stored("Items"), "3");
    EXPECT_EQ(stored("Item0"), "1203");
    EXPECT_EQ(stored("Item2"), "Benzin");
    // The value with an empty name holds the text the box last had when it was left.
    EXPECT_EQ(stored(""), "Benzin");

    // Leaving the box empty adds nothing to the history but overwrites the last text with "".
    leaveWith("");
    EXPECT_EQ(stored("Items"), "3");
    EXPECT_EQ(stored(""), "");

    // Another box of the same name reads it all back when it is entered.
    TAComboBox other;
    other.setObjectName("cbZapisy");
    other.SetSaveItems(true);
    // The history is already loaded after SetSaveItems, before `other` has ever had focus.
    EXPECT_EQ(other.Items(), (QStringList{"1203", "benzin", "Benzin"}));
    EXPECT_EQ(other.Text(), "");
}

TEST_F(AComboBoxTest, SortedBoxShowsNewEntriesInPlaceButStoresThemLast)
{
    box->SetSaveItems(true);
    box->SetSorted(true);
    leaveWith("nafta");
    leaveWith("benzin");
    // The sorted view puts benzin first, but Item1 holds it because it was entered second.
    EXPECT_EQ(box->Items(), (QStringList{"benzin", "nafta"}));
    EXPECT_EQ(stored("Item1"), "benzin");
    EXPECT_EQ(box->Text(), "benzin");
}

TEST_F(AComboBoxTest, MissingOrBadCountReadsAsEmpty)
{
    {
        platform::TRegistry reg;
        reg.OpenKey("Software\\TAComboBox\\cbZapisy", true);
        // "many" is not a number, so no items load and Item0 is ignored, yet the last text is
        // still read.
        reg.WriteString("Items", "many");
        reg.WriteString("Item0", "x");
        reg.WriteString("", "last");
    }
    box->SetSaveItems(true);
    EXPECT_TRUE(box->Items().isEmpty());
    EXPECT_EQ(box->Text(), "last");
}

TEST_F(AComboBoxTest, OnlyEnterMovesAndRaisesTheHandler)
{
    box->addItems({"ADR", "RID", "ADN"});
    box->setCurrentIndex(0);
    QList<std::pair<int, Qt::KeyboardModifiers>> seen;
    box->SetOnSysKeyDown([&](QObject*, int& key, Qt::KeyboardModifiers shift) {
        seen.append({key, shift});
        // Only Return reaches the handler, and it reports NoModifier although Shift was held.
        key = 0;  // the move happens anyway
    });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), last);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].first, int(Qt::Key_Return));
    EXPECT_EQ(seen[0].second, Qt::NoModifier);
}

TEST_F(AComboBoxTest, AltDownDoesNotOpenTheList)
{
    box->SetStyle(csDropDownList);
    box->addItems({"ADR", "RID"});
    box->setFocus();
    // A plain QComboBox would open its popup on Alt+Down; this box must keep the list closed.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(box->view()->isVisible());
}

TEST_F(AComboBoxTest, DroppedWidthFollowsTheWidthUntilSetApart)
{
    box->resize(120, 22);
    EXPECT_TRUE(box->AutoDropWidth());
    EXPECT_EQ(box->DroppedWidth(), 120);
    // An explicit width turns automatic sizing off, so the later resize to 140 leaves it at 500.
    // Turning automatic sizing back on takes the current width, 140.
    box->SetDroppedWidth(500);
    EXPECT_FALSE(box->AutoDropWidth());
    box->resize(140, 22);
    EXPECT_EQ(box->DroppedWidth(), 500);
    EXPECT_GE(box->view()->minimumWidth(), 500);
    box->SetAutoDropWidth(true);
    EXPECT_EQ(box->DroppedWidth(), 140);
}

TEST_F(AComboBoxTest, AutoSkipWhenTheEditPartIsFull)
{
    box->SetAutoSkip(true);
    box->SetMaxLength(4);
    box->setFocus();
    // The fourth character fills MaxLength 4, and focus moves to the next widget in tab order.
    QTest::keyClicks(box, "1203");
    EXPECT_EQ(QApplication::focusWidget(), last);
}

TEST_F(AComboBoxTest, AStoreThatCannotBeWrittenLosesNothingInTheBox)
{
    box->SetSaveItems(true);
    leaveWith("1203");
    QFile blocker(m_dir.filePath("blocked"));
    // Because a file named "blocked" exists, the folder "blocked/registry" cannot be created, so
    // the save fails. The box must still show the new text.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the store's folder should be
    platform::TRegistry::SetStorageFolder(m_dir.filePath("blocked/registry"));
    leaveWith("1090");
    EXPECT_EQ(box->Text(), "1090");
}
