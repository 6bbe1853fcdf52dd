/*
 * Tests the add-to-note dialog, which adds the substance under the main data module's cursor to a
 * new or an existing consignment note, on a fresh temporary database. The fixture collects every
 * message through the message sink. add() sets the dialog up as a user would, presses its confirm
 * handler and reports whether the dialog accepted. Results are checked in the dbf files read back
 * through dbfRows.
 */
#include "consignment/nlpridat.h"

#include "consignment/dmnl.h"
#include "controls/acombobox.h"
#include "controls/eedit.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "tests/consignment/notedatabase.h"

#include <QGroupBox>
#include <QLabel>

using namespace consignment;

namespace {

class NLPridatTest : public notetest::NoteDatabaseTest {
protected:
    // The base SetUp runs first so the database folder and the substance cursor exist before any
    // dialog is built.
    void SetUp() override
    {
        NoteDatabaseTest::SetUp();
        platform::SetMessageSink([this](const QString& text) { messages << text; });
    }
    void TearDown() override
    {
        // Clears the sink, whose lambda captures this fixture, before the base teardown restores
        // the database folder.
        platform::SetMessageSink({});
        NoteDatabaseTest::TearDown();
    }

    // Runs the dialog on the current substance: choice 0 types the number of a new note.
    bool add(const QString& choice, const QString& newNumber = {})
    {
        // A new dialog each call, so its choices reflect the note table as it stands after the
        // previous additions.
        TfrmNLPridat form(dm, dmNL);
        form.SetLanguage("CZ");
        choices = form.cbNLSeznam->Items();
        // indexOf gives -1 for a note not offered, and std::max turns that into 0, the new-note
        // entry; an existing number picks its own row.
        form.cbNLSeznam->SetItemIndex(std::max(0, int(choices.indexOf(choice))));
        form.edCisloNL->setText(newNumber);
        // The return value is true only when the confirm handler accepted the dialog; a refusal
        // leaves the result unaccepted.
        form.Button1Click();
        return form.result() == QDialog::Accepted;
    }

    TdmNL dmNL;
    QStringList messages;
    QStringList choices;
};

}  // namespace

// The new number " A/1 " is stored trimmed as "A/1", and the first dialog offers only the new-note
// entry. Item numbers count within each note: A/1 gets 1, 2 and 3 although B's items 1 to 3 were
// added in between. NL_POL keeps the rows in insertion order.
TEST_F(NLPridatTest, AddsItemsToANewNoteAndThenToTheExistingOne)
{
    gotoSubstance("1203");
    ASSERT_TRUE(add("(Přidat do nákladního listu)", " A/1 "));
    EXPECT_EQ(choices, QStringList{"(Přidat do nákladního listu)"});
    EXPECT_EQ(messages.takeLast(), "Látka UN 1203 byla přidána do nákladního listu A/1.");
    EXPECT_FALSE(dmNL.Opened) << "closed with the dialog";
    gotoSubstance("1005");
    ASSERT_TRUE(add("A/1"));
    // Another note with higher item numbers that sorts after "A/1" takes no part in the numbering.
    ASSERT_TRUE(add("(Přidat do nákladního listu)", "B"));
    ASSERT_TRUE(add("B"));
    ASSERT_TRUE(add("B"));
    gotoSubstance("1203");
    ASSERT_TRUE(add("A/1"));
    EXPECT_EQ(choices, (QStringList{"(Přidat do nákladního listu)", "A/1", "B"}));

    // Fields that were never filled are read back by dbfRows as None.
    EXPECT_EQ(dbfRows("NL.dbf", {"ID", "ODESILATEL", "MARK"}), (QStringList{"A/1|None|None", "B|None|None"}));
    EXPECT_EQ(dbfRows("NL_POL.dbf", {"ID", "POL", "CISLO", "NAZEV", "P3A", "P3B", "P4", "P5", "P15A"}),
              (QStringList{"A/1|1|1203|BENZIN MOTOROVÝ nebo BENZIN nebo PETROL|3|F1|II|3|(D/E)",
                           "A/1|2|1005|AMONIAK, BEZVODÝ|2|2TC||2.3+8|(C/D)",
                           "B|1|1005|AMONIAK, BEZVODÝ|2|2TC||2.3+8|(C/D)",
                           "B|2|1005|AMONIAK, BEZVODÝ|2|2TC||2.3+8|(C/D)",
                           "B|3|1005|AMONIAK, BEZVODÝ|2|2TC||2.3+8|(C/D)",
                           "A/1|3|1203|BENZIN MOTOROVÝ nebo BENZIN nebo PETROL|3|F1|II|3|(D/E)"}));
}

// Four refused numbers are tried: blank, an existing live note, an archived note, and a number
// carried only by stray items. Each one leaves the dialog unaccepted and shows its own message.
// NL.dbf keeps only the first accepted note, and NL_POL gains only that note's item.
TEST_F(NLPridatTest, RefusedNumbersWriteNothingAndKeepTheDialogOpen)
{
    // An archived note keeps its items in the items table; items may also outlive their note.
    dmNL.taArchiv.SetDatabaseName(core::Run().DatabaseDir);
    dmNL.taArchiv.Open();
    dmNL.taArchiv.Append();
    dmNL.taArchiv.FieldByName("ID")->SetAsString("2026/7");
    dmNL.taArchiv.Post();
    dmNL.taArchiv.Close();
    dmNL.OpenTables();
    // Items for the archived number and for a number that has no note at all.
    for (const char* id : {"2026/7", "2026/8"}) {
        dmNL.taNLPol.Append();
        dmNL.taNLPol.FieldByName("ID")->SetAsString(id);
        dmNL.taNLPol.FieldByName("POL")->SetAsInteger(1);
        dmNL.taNLPol.FieldByName("CISLO")->SetAsString("1005");
        dmNL.taNLPol.Post();
    }
    dmNL.CloseTables();
    gotoSubstance("1203");
    // Accepting this number first makes the second attempt with the same number hit the
    // already-exists branch.
    ASSERT_TRUE(add("(Přidat do nákladního listu)", "O'Neill"));
    // Cleared so that takeLast reads only the message of each refused attempt.
    messages.clear();
    const struct {
        const char* number;
        const char* message;
    } cases[] = {
        {"  ", "Vyplňte číslo nového nákladního listu."},
        {"O'Neill", "Nákladní list s tímto číslem již existuje.\r\nVyberte jej v seznamu nebo zadejte jiné číslo."},
        {"2026/7", "Nákladní list s tímto číslem je v archivu.\r\nZadejte jiné číslo."},
        {"2026/8", "Toto číslo nesou položky dřívějšího nákladního listu.\r\nZadejte jiné číslo."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(add("(Přidat do nákladního listu)", c.number)) << c.number;
        EXPECT_EQ(messages.takeLast(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(dbfRows("NL.dbf", {"ID"}), QStringList{"O'Neill"});
    EXPECT_EQ(dbfRows("NL_POL.dbf", {"ID", "POL"}), (QStringList{"2026/7|1", "2026/8|1", "O'Neill|1"}));
}

// The number edit and its label are enabled on the new-note entry (index 0) and disabled once the
// existing note "7" at index 1 is chosen.
TEST_F(NLPridatTest, TheNumberEditServesOnlyANewNote)
{
    dmNL.OpenTables();
    dmNL.taNLSeznam.Append();
    dmNL.taNLSeznam.FieldByName("ID")->SetAsString("7");
    dmNL.taNLSeznam.Post();
    TfrmNLPridat form(dm, dmNL);
    form.SetLanguage("EN");
    EXPECT_EQ(form.windowTitle(), "Add to consignment note");
    EXPECT_TRUE(form.edCisloNL->isEnabled());
    form.cbNLSeznam->SetItemIndex(1);
    EXPECT_FALSE(form.edCisloNL->isEnabled());
    EXPECT_FALSE(form.Label1->isEnabled());
}
