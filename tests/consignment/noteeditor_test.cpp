/*
 * Tests the note editor, the item editor, the address form and the entry picker by calling their
 * handlers. A ModalDriver answers save questions and runs actions on windows that the tested code
 * opens modally. Helpers create addresses, fill the item window and choose entries, and
 * writeFullNote builds a complete note from them. The tests check the dbf files, the list's rows
 * and the exported PDFs.
 */
#include "consignment/nlnew.h"

#include "consignment/dmnl.h"
#include "consignment/nladresy.h"
#include "consignment/nlnewpol.h"
#include "consignment/nlseznam.h"
#include "consignment/nlzapisy.h"
#include "consignment/savereportaspdf.h"
#include "consignment/substancepicker.h"
#include "controls/acombobox.h"
#include "controls/eedit.h"
#include "controls/priceedit.h"
#include "core/config.h"
#include "core/regulationselect.h"
#include "core/specialfolders.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "tests/consignment/modaldriver.h"
#include "tests/consignment/notedatabase.h"
#include "tests/support/testutil.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace consignment;

namespace {

// Values typed into the item window; onlyName sets its check box.
struct ItemInput {
    QString un;
    QString packaging;
    double count;
    double mass;
    double volume;
    bool onlyName;
};

class NoteEditorTest : public notetest::NoteDatabaseTest {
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

    // Saves a new address through the form and returns the id it got; a failed save is reported
    // but still returns the form's AddressID.
    int newAddress(const QString& name, const QString& town)
    {
        TfrmAdresyNew form(dm, dmNL);
        form.SetLanguage("CZ");
        form.NewAddress = true;
        form.edNazev->setText(name);
        form.edMesto->setText(town);
        EXPECT_TRUE(form.btnSaveClick());
        return form.AddressID;
    }

    // edUNExit runs right after the number is typed, as leaving the field would, and only then are
    // the packaging and quantities set.
    static void fillItem(TfrmNLPol& form, const ItemInput& in)
    {
        form.edUN->setText(in.un);
        form.edUNExit();
        form.edDruhObalu->setText(in.packaging);
        form.edPocetKusu->SetFloatValue(in.count);
        form.edHmotnost->SetFloatValue(in.mass);
        form.edObjem->SetFloatValue(in.volume);
        form.cbOnlyName->setChecked(in.onlyName);
    }

    // The editor's Add with the item window driven; the first addition to a new note asks to save.
    void addItem(TfrmNLNew& editor, const ItemInput& in)
    {
        // The action is queued before BitBtn1Click opens the item window modally, so it runs
        // inside that window's loop. The window is accepted only when its save handler succeeds.
        driver.when<TfrmNLPol>([in](TfrmNLPol& form) {
            fillItem(form, in);
            if (form.btnUlozitClick())
                form.accept();
        });
        editor.BitBtn1Click();
    }

    // The grid row must be current before btZapisyClick. The picker then gets the language's index
    // and the entry number, and is accepted.
    void chooseEntry(TfrmNLNew& editor, int row, int number, const QString& language)
    {
        editor.DBGrid1->setCurrentCell(row, 0);
        driver.when<TfrmNLZapisy>([number, language](TfrmNLZapisy& picker) {
            picker.cbLang->SetItemIndex(core::IndexOfLanguage(language));
            picker.SelectEntry(number);
            picker.accept();
        });
        editor.btZapisyClick();
    }

    // Note "12/2026" in full: six parties, two carriers, documents, three items.
    void writeFullNote(TfrmNLNew& editor)
    {
        const QStringList names{"Chemie Ústí a.s.", "Čerpací stanice Brno", "Sklad Kolín", "Terminál Žilina",
                                "Doprava Šťastný s.r.o.", "Kamiony Hradec"};
        // names has six entries, so this loop relies on PartyCount being at most six; addresses
        // get ids 1 to 6 in this order.
        for (int p = 0; p < TfrmNLNew::PartyCount; ++p)
            editor.SetParty(p, newAddress(names[p], "Praha"));
        editor.edNakladniList->setText("12/2026");
        // Slots 2 and 4 stay empty, with no plate and a payload of 0, to check that empty vehicles
        // are stored.
        const QStringList plates{"1AB2345", "1AC0001", "", "2BB7777", "", "2BP1234"};
        const double payloads[] = {18000, 24000.5, 0, 12000, 0, 8000};
        for (int k = 0; k < 6; ++k) {
            editor.edPlates[size_t(k)]->setText(plates[k]);
            editor.edPayloads[size_t(k)]->SetFloatValue(payloads[k]);
        }
        editor.edPokyny->setText("Písemné pokyny v kabině");
        editor.edDalsiDokl->setPlainText("Dodací list 77\nCertifikát");
        editor.edPoznamky->setPlainText("Nakládka od 6:00");
        // One yes answer for the save question that comes before the first item.
        driver.answers = {true};
        addItem(editor, {"1203", "cisterna", 1, 12500, 0, false});
        addItem(editor, {"1005", "lahve", 12, 0, 0.6, false});
        addItem(editor, {"1202", "sudy", 4, 800, 0, true});
        // Entry 1 in English for item 1 and entry 12 in Czech for item 2 are stored as TEXT_NAD
        // and TEXT_LANG "1|EN" and "12|CZ"; item 3 gets none.
        chooseEntry(editor, 0, 1, "EN");
        chooseEntry(editor, 1, 12, "CZ");
    }

    QStringList gridColumn(const QTableWidget& grid, int column)
    {
        QStringList cells;
        for (int row = 0; row < grid.rowCount(); ++row)
            cells << (grid.item(row, column) ? grid.item(row, column)->text() : QString());
        return cells;
    }

    TdmNL dmNL;
    QStringList messages;
    notetest::ModalDriver driver;
};

// Callback for the editor and the list that returns false for any two strings.
const auto noHazard = [](const QString&, const QString&) { return false; };

}  // namespace

// The list's add button opens the editor, whose action writes the whole note, records Appended and
// saves. Edit then reopens the note with the number read-only, the parties, vehicles and items as
// written, and the entry texts before the names. Changing plate 0 and saving rewrites the list
// row.
TEST_F(NoteEditorTest, ANoteWrittenFromTheListIsStoredWholeAndReopensEqual)
{
    auto list = std::make_unique<TfrmNLSeznam>(dm, dmNL, noHazard);
    list->SetLanguage("CZ");
    bool appended = false;
    driver.when<TfrmNLNew>([&](TfrmNLNew& editor) {
        writeFullNote(editor);
        appended = editor.Appended;
        editor.BitBtn5Click();
    });
    list->BitBtn1Click();
    EXPECT_TRUE(appended) << "the first item saved the header";
    EXPECT_EQ(gridColumn(*list->AdvStringGrid1, 1), QStringList{"12/2026"});
    EXPECT_EQ(gridColumn(*list->AdvStringGrid1, 2), QStringList{"Chemie Ústí a.s."});
    EXPECT_EQ(driver.questions.size(), 1) << "one save question, before the first item";

    // Reopened through Edit: the stored header and the items come back as written.
    driver.when<TfrmNLNew>([&](TfrmNLNew& editor) {
        EXPECT_EQ(editor.edNakladniList->text(), "12/2026");
        EXPECT_TRUE(editor.edNakladniList->isReadOnly()) << "the items are stored under the number";
        EXPECT_EQ(editor.edParties[TfrmNLNew::Carrier2]->text(), "Kamiony Hradec");
        EXPECT_EQ(editor.edPlates[5]->text(), "2BP1234");
        EXPECT_DOUBLE_EQ(editor.edPayloads[1]->FloatValue(), 24000.5);
        EXPECT_EQ(editor.edDalsiDokl->toPlainText(), "Dodací list 77\nCertifikát");
        EXPECT_EQ(gridColumn(*editor.DBGrid1, 0), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(gridColumn(*editor.DBGrid1, 1),
                  (QStringList{"Carriage in accordance with 1.1.4.2.1 BENZIN MOTOROVÝ nebo BENZIN nebo PETROL",
                               "PRÁZDNÝ OBAL AMONIAK, BEZVODÝ",
                               "NAFTA MOTOROVÁ vyhovující normě EN 590:2004 nebo PLYNOVÝ OLEJ nebo TOPNÝ OLEJ, LEHKÝ s "
                               "bodem vzplanutí podle normy EN 590:2004"}));
        editor.edPlates[0]->setText("1AB9999");
        editor.BitBtn5Click();
    });
    list->AdvStringGrid1->setCurrentCell(0, 1);
    list->BitBtn2Click();
    EXPECT_EQ(gridColumn(*list->AdvStringGrid1, 7), QStringList{"1AB9999"}) << "the list row is rewritten";
    list.reset();

    // DOKLADY1 holds two lines, and dbfRows splits them, so "Certifikát" comes back as a separate
    // element. The sender 1 and carrier 2 id 6 follow the order in which the addresses were made.
    EXPECT_EQ(dbfRows("NL.dbf", {"ID", "ODESILATEL", "DOPRAVCE2", "D1_SPZ_TV", "D1_UHN", "D2_SPZ_P", "POKYNY_PPN",
                                 "DOKLADY1"}),
              (QStringList{"12/2026|1|6|1AB9999|24000.5|2BP1234|Písemné pokyny v kabině|Dodací list 77", "Certifikát"}));
    EXPECT_EQ(dbfRows("NL_POL.dbf", {"ID", "POL", "CISLO", "P15A", "DRUH_OBALU", "POCET_KS", "HMOTNOST", "OBJEM",
                                     "ONLYNAME", "TEXT_NAD", "TEXT_LANG"}),
              (QStringList{"12/2026|1|1203|(D/E)|cisterna|1|12500.0|0.0|False|1|EN",
                           "12/2026|2|1005|(C/D)|lahve|12|0.0|0.6|False|12|CZ",
                           "12/2026|3|1202|(D/E)|sudy|4|800.0|0.0|True||"}));
    EXPECT_EQ(dbfRows("NL_ADRESY.dbf", {"ID", "NAZEV"}).size(), 6);
}

// The save question answered yes before the first item already stored the header. Rejecting the
// editor afterwards keeps the note in the list and its item in NL_POL.
TEST_F(NoteEditorTest, BackAfterTheFirstItemKeepsTheNoteAndTheListShowsIt)
{
    auto list = std::make_unique<TfrmNLSeznam>(dm, dmNL, noHazard);
    list->SetLanguage("CZ");
    driver.when<TfrmNLNew>([&](TfrmNLNew& editor) {
        editor.edNakladniList->setText("N-1");
        driver.answers = {true};
        addItem(editor, {"1203", "", 0, 0, 0, false});
        editor.reject();
    });
    list->BitBtn1Click();
    EXPECT_EQ(gridColumn(*list->AdvStringGrid1, 1), QStringList{"N-1"});
    list.reset();
    EXPECT_EQ(dbfRows("NL_POL.dbf", {"ID", "POL", "CISLO"}), QStringList{"N-1|1|1203"});
}

// "LIVE" is saved as a live note, "OLD" is put in the archive, and "STRAY" exists only as an item.
// Each number is refused when the field is left: the field is emptied and one message is shown. It
// is refused again on save: the editor is not accepted and Appended stays false. NL.dbf ends with
// "LIVE" alone.
TEST_F(NoteEditorTest, NumbersInUseAreRefusedAndNothingIsWritten)
{
    {
        TfrmNLNew editor(dm, dmNL, noHazard);
        editor.IsNew = true;
        editor.edNakladniList->setText("LIVE");
        driver.answers = {true};
        ASSERT_TRUE(editor.SaveHeader());
    }
    dmNL.taArchiv.SetDatabaseName(core::Run().DatabaseDir);
    dmNL.taArchiv.Open();
    dmNL.taArchiv.Append();
    dmNL.taArchiv.FieldByName("ID")->SetAsString("OLD");
    dmNL.taArchiv.Post();
    dmNL.taNLPol.Append();
    dmNL.taNLPol.FieldByName("ID")->SetAsString("STRAY");
    dmNL.taNLPol.FieldByName("POL")->SetAsInteger(1);
    dmNL.taNLPol.Post();

    for (const char* number : {"LIVE", "OLD", "STRAY"}) {
        SCOPED_TRACE(number);
        TfrmNLNew editor(dm, dmNL, noHazard);
        editor.IsNew = true;
        editor.edNakladniList->setText(number);
        messages.clear();
        EXPECT_FALSE(editor.edNakladniListExit());
        EXPECT_EQ(editor.edNakladniList->text(), "") << "the field is emptied";
        EXPECT_EQ(messages.size(), 1);
        // Save checks again: the number may have been typed without leaving the field.
        editor.edNakladniList->setText(number);
        editor.BitBtn5Click();
        EXPECT_NE(editor.result(), QDialog::Accepted);
        EXPECT_FALSE(editor.Appended);
    }
    dmNL.taArchiv.Close();
    EXPECT_EQ(dbfRows("NL.dbf", {"ID"}), QStringList{"LIVE"});
}

// The temp and program folders are redirected and restored afterwards. The hook records each
// proposed name and returns out1.pdf, then out2.pdf. Two no answers cover the export questions.
// PdfExport(false) gives the national note and true gives the CMR note, as the order of the
// proposed names shows.
TEST_F(NoteEditorTest, TheEditorsPdfRouteNamesTheFileSafelyAndCarriesTheNote)
{
    const QString savedTemp = core::Run().TempDir, savedProgram = core::Run().ProgramDir;
    core::Run().TempDir = m_dir.filePath("temp") + "/";
    QDir().mkpath(core::Run().TempDir);
    core::Run().ProgramDir = testutil::binPath(QString());
    TfrmNLNew editor(dm, dmNL, noHazard);
    editor.SetLanguage("CZ");
    editor.IsNew = true;
    writeFullNote(editor);
    QStringList defaults;
    int file = 0;
    SetPdfSaveDialog([&](const QString&, const QString&, QString& fileName) {
        defaults << fileName;
        fileName = m_dir.filePath(QString("out%1.pdf").arg(++file));
        return true;
    });
    driver.answers = {false, false};
    editor.PdfExport(false);
    editor.PdfExport(true);
    SetPdfSaveDialog({});
    core::Run().TempDir = savedTemp;
    core::Run().ProgramDir = savedProgram;

    EXPECT_EQ(defaults, (QStringList{"nákladní list 12_2026", "cmr 12_2026"})) << "no sub-folder from the number";
    const char* expected[][6] = {
        {"12/2026", "Chemie Ústí a.s.", "Kamiony Hradec", "UN 1203", "PRÁZDNÝ OBAL", "1AB2345"},
        {"12/2026", "Chemie Ústí a.s.", "Čerpací stanice Brno", "UN 1203", "1AB2345", "Nakládka od 6:00"}};
    // Each file must pass qpdf's check and contain its six texts; the streamed index and text name
    // the one that failed.
    for (int f = 0; f < 2; ++f) {
        const QString pdf = m_dir.filePath(QString("out%1.pdf").arg(f + 1));
        ASSERT_EQ(testutil::run("qpdf", {"--check", pdf}).exitCode, 0);
        const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out);
        for (const char* t : expected[f])
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << f << " " << t;
    }
}

// With version index 3 in use, the lookup lands on the 2009 row and fills the tunnel code "(D/E)".
// The index is set back to 4 only at the end of this test.
TEST_F(NoteEditorTest, TheItemEditorSeeksTheTypedNumberInTheYearInUse)
{
    core::Run().RegVersionIndex = 3;  // 2009
    dmNL.OpenTables();
    TfrmNLPol form(dm, dmNL);
    form.SetLanguage("CZ");
    form.edUN->setText("1203");
    form.edUNExit();
    EXPECT_EQ(dmNL.taADR.FieldByName("VERSION")->AsString(), "2009");
    EXPECT_EQ(form.edUN->text(), "1203");
    EXPECT_EQ(form.edP15A->text(), "(D/E)");
    core::Run().RegVersionIndex = 4;
}

// An injected clock drives the type-ahead. Keys 100 ms apart build "1203". After a 600 ms pause,
// "3" starts a new number and the cursor lands on 3082. "2" typed 100 ms later extends it to "32"
// and lands on 3221.
TEST_F(NoteEditorTest, TheItemEditorTypeAheadExtendsTheNumberOnlyWithinHalfASecond)
{
    dmNL.OpenTables();
    qint64 now = 0;
    TSubstancePicker picker(dmNL, nullptr, [&] { return now; });
    picker.SetGridLanguage("CZ");
    dmNL.taADR.SetIndexName(picker.NameOrder());
    const auto un = [&] { return dmNL.taADR.FieldByName("CISLO")->AsString(); };
    for (QChar c : QString("1203")) {
        picker.TypeKey(c);
        now += 100;
    }
    EXPECT_EQ(un(), "1203");
    EXPECT_EQ(dmNL.taADR.FieldByName("VERSION")->AsString(), "2011");
    now += 600;
    picker.TypeKey('3');
    EXPECT_EQ(un(), "3082") << "a pause starts a new number";
    now += 100;
    picker.TypeKey('2');
    EXPECT_EQ(un(), "3221");
}
