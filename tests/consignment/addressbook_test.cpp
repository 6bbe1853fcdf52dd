/*
 * Drives the address book forms against the note database. TfrmAdresyNew adds and edits companies,
 * TfrmAdresyFind lists them for choosing or deleting, and TfrmNLZapisy picks a stock entry text by
 * number and language. SetUp routes message boxes into a list through SetMessageSink, and TearDown
 * removes the sink before the base tears down. The ModalDriver supplies queued answers to
 * confirmations. The tests read the forms' widgets directly and check NL_ADRESY.dbf rows to see
 * what was stored.
 */
#include "consignment/nladresy.h"

#include "consignment/dmnl.h"
#include "core/config.h"
#include "core/runstate.h"
#include "consignment/nlzapisy.h"
#include "controls/acombobox.h"
#include "controls/eedit.h"
#include "platform/messagebox.h"
#include "tests/consignment/modaldriver.h"
#include "tests/consignment/notedatabase.h"

#include <QPushButton>
#include <QTableWidget>

using namespace consignment;

namespace {

class AddressBookTest : public notetest::NoteDatabaseTest {
protected:
    void SetUp() override
    {
        NoteDatabaseTest::SetUp();
        platform::SetMessageSink([this](const QString& text) { messages << text; });
    }
    void TearDown() override
    {
        platform::SetMessageSink({});
        NoteDatabaseTest::TearDown();
    }

    // Saves a new company with only its name and returns the number the form gave it. A refused
    // save fails the calling test through the expectation.
    int add(const QString& name)
    {
        TfrmAdresyNew form(dm, dmNL);
        form.NewAddress = true;
        form.edNazev->setText(name);
        EXPECT_TRUE(form.btnSaveClick());
        return form.AddressID;
    }
    static QStringList names(const TfrmAdresyFind& form)
    {
        QStringList cells;
        for (int row = 0; row < form.DBGrid1->rowCount(); ++row)
            cells << form.DBGrid1->item(row, 0)->text();
        return cells;
    }
    static QString selected(const TfrmAdresyFind& form)
    {
        return form.DBGrid1->item(form.DBGrid1->currentRow(), 0)->text();
    }

    TdmNL dmNL;
    QStringList messages;
    notetest::ModalDriver driver;
};

}  // namespace

TEST_F(AddressBookTest, ListsInCzechOrderAndTypeAheadRestartsAfterAPause)
{
    for (const char* name : {"Zeman", "Chemie", "Čedok", "Hala", "Cukrovar", "Šroubárna", "Sklo"})
        add(QString::fromUtf8(name));
    qint64 now = 0;
    // The last argument is the clock used for type-ahead, so the test moves time by hand instead
    // of waiting.
    TfrmAdresyFind form(dm, dmNL, nullptr, [&] { return now; });
    form.SetLanguage("CZ");
    form.ChooseMode = true;
    form.AddressID = 3;  // Čedok
    form.FillGrid();
    EXPECT_EQ(names(form), (QStringList{"Cukrovar", "Čedok", "Hala", "Chemie", "Sklo", "Šroubárna", "Zeman"}));
    EXPECT_EQ(selected(form), "Čedok") << "opens on the party's company";
    // 'c' then 'h' 100 ms apart search for "ch", which Czech order places after h, and land on
    // Chemie. A later gap of 600 ms restarts the search from 'h' alone, which finds Hala.
    form.TypeKey('c');
    now += 100;
    form.TypeKey('h');
    EXPECT_EQ(selected(form), "Chemie");
    now += 600;
    form.TypeKey('h');
    EXPECT_EQ(selected(form), "Hala") << "after a pause the text starts again";
    now += 600;
    form.TypeKey(QChar(u'š'));
    EXPECT_EQ(selected(form), "Šroubárna");
    form.btnOKClick();
    // Choosing puts the chosen row's company into AddressID: Šroubárna, the sixth one added.
    EXPECT_EQ(form.AddressID, 6);
}

TEST_F(AddressBookTest, NumbersOfDeletedCompaniesAreNotGivenAgain)
{
    EXPECT_EQ(add("První"), 1);
    EXPECT_EQ(add("Druhá"), 2);
    {
        TfrmAdresyFind form(dm, dmNL);
        form.SetLanguage("CZ");
        form.AddressID = 2;
        form.FillGrid();
        driver.answers = {true};
        // The queued true answers the delete confirmation, and afterwards the grid lists only
        // První.
        form.btnDeleteClick();
        EXPECT_EQ(names(form), QStringList{"První"});
    }
    // A note may still name company 2: a new company must not take its place there.
    EXPECT_EQ(add("Třetí"), 3);
    EXPECT_EQ(dbfRows("NL_ADRESY.dbf", {"ID", "NAZEV"}), (QStringList{"1|První", "3|Třetí"}));
}

TEST_F(AddressBookTest, TownAndPostCodeFillEachOtherButNeverOverwrite)
{
    dmNL.OpenTables();
    for (const auto& [code, town] : {std::pair{"11000", "Praha 1"}, {"60200", "Brno 2"}}) {
        dmNL.taPSC.Append();
        dmNL.taPSC.FieldByName("PSC")->SetAsString(code);
        dmNL.taPSC.FieldByName("MESTO")->SetAsString(town);
        dmNL.taPSC.Post();
    }
    TfrmAdresyNew form(dm, dmNL);
    form.edPSC->setText("11000");
    // Leaving the post code fills the empty town from the table. The second lookup, for 60200,
    // finds a town already there and leaves it alone.
    form.edPSCExit();
    EXPECT_EQ(form.edMesto->text(), "Praha 1");
    form.edPSC->setText("60200");
    form.edPSCExit();
    EXPECT_EQ(form.edMesto->text(), "Praha 1") << "a town already there stays";
    form.edPSC->clear();
    form.edMesto->setText("Brno 2");
    // Leaving the town with the post code empty fills in the code stored for that town above.
    form.edMestoExit();
    EXPECT_EQ(form.edPSC->text(), "60200");

    // Editing a company that is not there: read-only, with the warning.
    TfrmAdresyNew missing(dm, dmNL);
    missing.SetLanguage("CZ");
    missing.EditAddress = true;
    missing.AddressID = 42;
    // Number 42 was never added, so loading finds nothing, shows one message and disables saving.
    missing.LoadAddress();
    EXPECT_EQ(messages, QStringList{"Adresa nebyla nalezena."});
    EXPECT_FALSE(missing.btnSave->isEnabled());
}

TEST_F(AddressBookTest, TheEntryPickerListsInTheChosenLanguageAndKeepsTheNumber)
{
    TfrmNLZapisy picker(dm);
    picker.SetLanguage("CZ");
    EXPECT_EQ(picker.EntryNumber(), 0);
    EXPECT_EQ(picker.EntryLanguage(), "CZ");
    // The second language decides how the entry text is shown, so entry 11 comes out in German.
    // Changing cbLang afterwards keeps the number and switches the text; index 4 is Slovak in that
    // list.
    picker.SetLanguage("CZ", "DE");
    picker.SelectEntry(11);
    EXPECT_EQ(picker.EntryLanguage(), "DE");
    EXPECT_EQ(picker.EntryText(), "ABFALL");
    picker.cbLang->SetItemIndex(4);  // Slovak
    EXPECT_EQ(picker.EntryNumber(), 11);
    EXPECT_EQ(picker.EntryText(), "ODPAD");
    EXPECT_EQ(picker.EntryLanguage(), "SK");
    EXPECT_EQ(picker.cbZapisy->count(), 13);
    EXPECT_EQ(picker.cbZapisy->itemText(12), "PRÁZDNY OBAL");
    EXPECT_FALSE(picker.cbZapisy->isEditable()) << "the text is chosen, never typed";
}
