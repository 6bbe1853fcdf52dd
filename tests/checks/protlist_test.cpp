/*
 * Checks the protocol list window. One protocol is written by an external dbf script: it opens in
 * the older editor and keeps its empty version after editing. New and Delete change both the grid
 * and the tables. Modal windows are driven by withModal, which polls for the active modal widget
 * on a timer while the command's own event loop runs.
 */
#include "checks/protlist.h"

#include "checks/protocol2012.h"
#include "checks/protocolold.h"
#include "checks/protstorage.h"
#include "core/runstate.h"
#include "tests/checks/protdatabase.h"
#include "tests/support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace checks;

namespace {

const QString kName = "Novák \"Trans\" O'Neil; --";

class ProtListTest : public prottest::ProtDatabaseTest {
protected:
    // Runs the command while the handler deals with each modal window it opens.
    void withModal(const std::function<void()>& command, const std::function<void(QWidget*)>& handler)
    {
        // The timer runs only inside the command's modal event loop and stops at the first modal
        // window found, so the handler runs once; if no modal opens, the handler never runs.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                timer.stop();
                handler(w);
            }
        });
        timer.start(10);
        command();
    }
    static void answer(QWidget* box, bool ok)
    {
        // The buttons are found by object name; a box without them would dereference null.
        box->findChild<QAbstractButton*>(ok ? "btnOK" : "btnCancel")->click();
    }
    // An older protocol: python3-dbf appends its row as another program would; it cannot write
    // the memo table of the values, which the storage writes.
    void writeOlderProtocol()
    {
        // Tables are closed so the script writes the file alone, then reopened to see its row.
        dmNL.CloseTables();
        const QString script = R"(
import dbf, sys
p = dbf.Table(sys.argv[1] + 'prot.dbf'); p.open(dbf.READ_WRITE)
p.append({'id': 1, 'place': 'Jihlava', 'licplate': '2B3 4567', 'version': ''})
p.close()
)";
        // python3 gets the script and the database folder as its argument; a nonzero exit fails
        // with the script's stderr.
        const auto r = testutil::run("/usr/bin/python3", {"-c", script, core::Run().DatabaseDir});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        dmNL.OpenTables();
        // The values, including the long carrier name, go through the storage because the script
        // cannot write the memo table.
        SaveProtocolValues(dmNL, 1, {"Jihlava", QDate(2008, 2, 1), "2B3 4567"},
                           {{"DAY", "01.02.2008", TProtocolEntry::Value},
                            {"CARRIER", kName, TProtocolEntry::Value},
                            {"PLACE", "Jihlava", TProtocolEntry::Value},
                            {"TRAN1", "T", TProtocolEntry::Value}});
    }
};

TEST_F(ProtListTest, AnOlderProtocolOpensInTheOlderEditorAndStaysOlder)
{
    writeOlderProtocol();
    TfrmProtList list(dm, dmNL, {"CZ", {}});
    // The list selects protocol 1, and Word export stays disabled for it.
    ASSERT_EQ(list.CurrentProtocol(), 1);
    EXPECT_FALSE(list.btnWord->isEnabled());
    bool opened = false;
    withModal([&] { list.btnEditClick(); },
              [&](QWidget* w) {
                  auto* form = qobject_cast<TfrmProtocol*>(w);
                  ASSERT_TRUE(form);
                  opened = true;
                  EXPECT_EQ(qobject_cast<QLineEdit*>(form->Entry("CARRIER"))->text(), kName);
                  EXPECT_TRUE(qobject_cast<QCheckBox*>(form->Entry("TRAN1"))->isChecked());
                  // TRAN1 and TRAN2 act as a group: two clicks leave TRAN2 ticked and TRAN1
                  // cleared, as the values read back below show.
                  qobject_cast<QCheckBox*>(form->Entry("TRAN2"))->click();
                  qobject_cast<QCheckBox*>(form->Entry("TRAN2"))->click();
                  qobject_cast<QPlainTextEdit*>(form->Entry("1_SPEC"))->setPlainText("Chybí označení");
                  form->btnSave->click();
              });
    ASSERT_TRUE(opened);
    core::TAssocArray values;
    ReadProtocolValues(dmNL, 1, values);
    EXPECT_EQ(values.GetValue("TRAN1"), "");
    EXPECT_EQ(values.GetValue("TRAN2"), "T");
    EXPECT_EQ(values.GetValue("CARRIER"), kName);
    // A memo-only field is stored with an empty VALUE and its text in MEMO_VALUE.
    EXPECT_TRUE(dbfRows("prot_values.dbf", {"FIELD", "VALUE", "MEMO_VALUE"}).contains("1_SPEC||Chybí označení"));
    // Saving in the older editor keeps VERSION empty.
    EXPECT_EQ(dbfRows("prot.dbf", {"ID", "PLACE", "DATE", "VERSION"}), QStringList{"1|Jihlava|2008-02-01|"});
}

TEST_F(ProtListTest, NewAndDeleteActOnTheList)
{
    // With an empty list, Delete and Check list are disabled.
    TfrmProtList list(dm, dmNL, {"CZ", {}});
    EXPECT_FALSE(list.btnDelete->isEnabled());
    EXPECT_FALSE(list.btnCheckList->isEnabled());
    // The first new protocol is saved with a carrier; the second dialog is rejected, yet the grid
    // holds two rows because a new protocol's row exists before saving.
    withModal([&] { list.btnNewClick(); },
              [](QWidget* w) {
                  ASSERT_TRUE(qobject_cast<TfrmProtocol2012*>(w));
                  auto* f = static_cast<TfrmProtocol2012*>(w);
                  qobject_cast<QLineEdit*>(f->Entry("CARRIER"))->setText(kName);
                  f->btnSave->click();
              });
    withModal([&] { list.btnNewClick(); }, [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    ASSERT_EQ(list.DBAdvGrid1->rowCount(), 2);
    // Newest first: id 2 sits in row 0.
    EXPECT_EQ(list.DBAdvGrid1->item(0, 1)->text(), "2");  // newest first

    list.DBAdvGrid1->setCurrentCell(1, 1);
    ASSERT_EQ(list.CurrentProtocol(), 1);
    // Cancel keeps both rows, and OK deletes protocol 1 with its values. The rejected protocol 2
    // never had values, so prot_values ends empty.
    withModal([&] { list.btnDeleteClick(); }, [](QWidget* w) { answer(w, false); });
    EXPECT_EQ(list.DBAdvGrid1->rowCount(), 2);
    list.DBAdvGrid1->setCurrentCell(1, 1);
    withModal([&] { list.btnDeleteClick(); }, [](QWidget* w) { answer(w, true); });
    EXPECT_EQ(list.DBAdvGrid1->rowCount(), 1);
    EXPECT_FALSE(ProtocolExists(dmNL, 1));
    EXPECT_TRUE(dbfRows("prot_values.dbf", {"PROT_ID"}).isEmpty());
    EXPECT_EQ(dbfRows("prot.dbf", {"ID", "VERSION"}), QStringList{"2|2012"});
}

}  // namespace
