/*
 * Tests importing an older installation's note tables into today's tables, through the
 * TfrmNLImport dialog and through ImportNotes directly. SetUp writes the older dBase tables with a
 * Python dbf script into the "older" folder. It then puts note A1 with one item, and company 1,
 * into today's tables. Message texts are captured into messages instead of being shown. The tests
 * check the copied rows, the renumbered addresses, the skipped note numbers, the archive option,
 * and that a failed import leaves every user table file byte for byte as it was.
 */
#include "consignment/noteimport.h"

#include "consignment/dmnl.h"
#include "consignment/nlimport.h"
#include "controls/fileedit.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "tests/consignment/notedatabase.h"
#include "tests/support/testutil.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace consignment;

namespace {

// An older installation's data folder as its own dBase writer made it: fewer columns than today's
// tables (no MARK, no additional entries), party numbers of its own address book.
const char* const kOlderFolder = R"(
import sys, dbf
d = sys.argv[1]
def table(name, spec, rows):
    t = dbf.Table(d + '/' + name, spec, dbf_type='db3', codepage='cp852')
    t.open(dbf.READ_WRITE)
    for r in rows:
        t.append(r)
    t.close()
table('nl.dbf', 'ID C(20); ODESILATEL N(8,0); PRIJEMCE N(8,0); D1_SPZ_TV C(10); STARY C(5)',
      [('A1', 1, 2, '1AB0001', 'x'), ('B2', 2, 1, '2BB0002', 'y')])
table('nl_adresy.dbf', 'ID N(8,0); NAZEV C(100); MESTO C(70)',
      [(1, 'Stará firma Ústí', 'Ústí'), (2, 'Šroubárna Kolín', 'Kolín')])
table('nl_pol.dbf', 'ID C(20); POL N(8,0); CISLO C(4); NAZEV C(254); HMOTNOST N(12,3)',
      [('A1', 1, '1203', 'BENZIN', 100), ('B2', 1, '1005', 'AMONIAK', 5), ('B2', 2, '1202', 'NAFTA', 7), ('Z9', 1, '1090', 'ACETON', 1)])
table('nl_archiv.dbf', 'ID C(20); ODESILATEL N(8,0); DOPRAVCE2 C(10)', [('C3', 2, '1')])
)";

class NoteImportTest : public notetest::NoteDatabaseTest {
protected:
    void SetUp() override
    {
        NoteDatabaseTest::SetUp();
        // The sink lambda captures this, so TearDown clears it before the fixture goes away.
        platform::SetMessageSink([this](const QString& text) { messages << text; });
        source = m_dir.filePath("older");
        QDir().mkpath(source);
        // Needs python3 with the dbf module; a failed script stops SetUp before today's tables are
        // touched.
        const auto r = testutil::run("/usr/bin/python3", {"-c", kOlderFolder, source});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Today's tables hold note A1 with an item and company 1 already.
        dmNL.OpenTables();
        dmNL.taNLSeznam.Append();
        dmNL.taNLSeznam.FieldByName("ID")->SetAsString("A1");
        dmNL.taNLSeznam.Post();
        dmNL.taNLPol.Append();
        dmNL.taNLPol.FieldByName("ID")->SetAsString("A1");
        dmNL.taNLPol.FieldByName("POL")->SetAsInteger(1);
        dmNL.taNLPol.FieldByName("CISLO")->SetAsString("3082");
        dmNL.taNLPol.Post();
        dmNL.taAdresy.Append();
        dmNL.taAdresy.FieldByName("ID")->SetAsInteger(1);
        dmNL.taAdresy.FieldByName("NAZEV")->SetAsString("Dnešní firma");
        dmNL.taAdresy.Post();
        // Flushing writes the seeded rows to disk before the import reads the tables and before
        // userTablesDigest hashes the files.
        dmNL.FlushTables();
    }
    void TearDown() override
    {
        platform::SetMessageSink({});
        NoteDatabaseTest::TearDown();
    }

    // Sets up an import window with the source folder in its file field and the archive box set as
    // given.
    std::unique_ptr<TfrmNLImport> dialog(const QString& folder, bool archive)
    {
        auto form = std::make_unique<TfrmNLImport>(dm, dmNL, QString());
        form->SetLanguage("CZ");
        form->FileEdit1->setText(folder);
        form->cbImportArchiv->setChecked(archive);
        return form;
    }

    // Hashes the name and the contents of every nl*.* file in the database folder, in name order.
    // Any changed byte, or any added or removed file, gives a different digest.
    QByteArray userTablesDigest()
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& name : QDir(core::Run().DatabaseDir).entryList({"nl*.*"}, QDir::Files, QDir::Name)) {
            QFile f(core::Run().DatabaseDir + name);
            f.open(QIODevice::ReadOnly);
            hash.addData(name.toUtf8());
            hash.addData(f.readAll());
        }
        return hash.result();
    }

    TdmNL dmNL;
    QStringList messages;
    QString source;
};

}  // namespace

// The older addresses 1 and 2 come after today's company 1 as 2 and 3. So B2's ODESILATEL 2
// becomes 3 and its PRIJEMCE 1 becomes 2. The archived C3 is remapped the same way, including its
// character field DOPRAVCE2 "1" to "2". The counts are notes B2 and C3, B2's two items, and both
// addresses. A1 is skipped along with its older item, and the item of Z9, which has no note, is
// not copied.
TEST_F(NoteImportTest, CopiesNotesItemsArchiveAndAddressesAndSkipsANumberInUse)
{
    auto form = dialog(source, false);
    form->Button1Click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Import skončil. Zkopírováno nákladních listů: 2, položek: 2, adres: 2. Přeskočeno: A1");
    EXPECT_TRUE(dmNL.Opened) << "the tables are open again for the main window";
    form.reset();
    // Closes the tables so that dbfRows reads the final files.
    dmNL.CloseTables();

    // A1 stays today's note with its own item; the older companies take numbers after today's.
    EXPECT_EQ(dbfRows("NL.dbf", {"ID", "ODESILATEL", "PRIJEMCE", "D1_SPZ_TV", "MARK"}),
              (QStringList{"A1|None|None||None", "B2|3|2|2BB0002|None"}));
    EXPECT_EQ(dbfRows("NL_POL.dbf", {"ID", "POL", "CISLO", "NAZEV", "TEXT_NAD"}),
              (QStringList{"A1|1|3082||", "B2|1|1005|AMONIAK|", "B2|2|1202|NAFTA|"}));
    EXPECT_EQ(dbfRows("NL_ADRESY.dbf", {"ID", "NAZEV", "MESTO"}),
              (QStringList{"1|Dnešní firma|", "2|Stará firma Ústí|Ústí", "3|Šroubárna Kolín|Kolín"}));
    EXPECT_EQ(dbfRows("nl_archiv.dbf", {"ID", "ODESILATEL", "DOPRAVCE2"}), QStringList{"C3|3|2"});
}

TEST_F(NoteImportTest, WithTheCheckBoxTheOlderLiveNotesGoIntoTheArchive)
{
    dmNL.CloseTables();
    // Calls the import without the dialog, so the tables were closed first and nothing reopens
    // them.
    const TImportResult result = ImportNotes(source, core::Run().DatabaseDir, true);
    EXPECT_EQ(result.notes, 2);
    EXPECT_EQ(result.skipped, QStringList{"A1"});
    EXPECT_EQ(dbfRows("NL.dbf", {"ID"}), QStringList{"A1"});
    // With the box checked, the older live note B2 is written to the archive next to the older
    // archive's C3.
    EXPECT_EQ(dbfRows("nl_archiv.dbf", {"ID"}), (QStringList{"B2", "C3"}));
}

TEST_F(NoteImportTest, AFolderWithoutOlderNotesOrWithADamagedTableChangesNothing)
{
    const QByteArray before = userTablesDigest();
    // A folder that does not exist has no older tables, so only the not-found message appears.
    auto form = dialog(m_dir.filePath("nothing"), false);
    form->Button1Click();
    EXPECT_EQ(messages, QStringList{"Ve zvolené složce nejsou nákladní listy starší verze."});
    EXPECT_NE(form->result(), QDialog::Accepted);

    // The items table ends in the middle of its rows.
    QFile items(source + "/nl_pol.dbf");
    ASSERT_TRUE(items.open(QIODevice::ReadWrite));
    // Cutting 300 bytes from the end breaks the items table partway through its rows. Reading
    // fails after the other tables may already have been read.
    items.resize(items.size() - 300);
    items.close();
    messages.clear();
    // The same folder is given with a trailing slash this time.
    form = dialog(source + "/", false);
    form->Button1Click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Import se nezdařil, tabulky zůstaly beze změny:")) << messages[0].toStdString();
    form.reset();
    dmNL.CloseTables();
    // An equal digest shows that the failed import wrote nothing to today's nl* files.
    EXPECT_EQ(userTablesDigest(), before);
}
