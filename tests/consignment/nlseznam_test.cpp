/*
 * Tests the list of consignment notes: its columns, marking, archiving, deleting, sorting,
 * searching, and export to PDF and .docx. Notes are made through the add dialog, and the list form
 * is opened on the temporary database. A 10 ms timer answers each question box from the queued
 * answers, and messages go to the sink. The final state is checked in the dbf files after the form
 * is destroyed, and exports are checked through external PDF tools and a file URL handler.
 */
#include "consignment/nlseznam.h"

#include "consignment/dmnl.h"
#include "consignment/nlpridat.h"
#include "consignment/savereportaspdf.h"
#include "controls/acombobox.h"
#include "controls/eedit.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/messagebox.h"
#include "tests/consignment/notedatabase.h"
#include "tests/support/docxread.h"
#include "tests/support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace consignment;

namespace {

// Stands in for the desktop's default application.
class OpenedDocuments : public QObject {
    Q_OBJECT
public:
    // Registering for the "file" scheme makes QDesktopServices::openUrl on a local file call
    // open() instead of starting an application; the destructor removes the handler again.
    OpenedDocuments() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedDocuments() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList files;
public slots:
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

class NLSeznamTest : public notetest::NoteDatabaseTest {
protected:
    void SetUp() override
    {
        NoteDatabaseTest::SetUp();
        platform::SetMessageSink([this](const QString& text) { messages << text; });
        connect();
    }
    void TearDown() override
    {
        platform::SetMessageSink({});
        NoteDatabaseTest::TearDown();
    }

    // Every 10 ms, any active modal widget with a "btnOK" child is treated as a question. Its
    // first label's text is recorded and the first queued answer is taken: true clicks OK, while
    // false or an empty queue clicks Cancel.
    void connect()
    {
        QObject::connect(&m_answer, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->findChild<QAbstractButton*>("btnOK"))
                return;
            questions << box->findChild<QLabel*>()->text();
            const bool ok = !answers.isEmpty() && answers.takeFirst();
            box->findChild<QAbstractButton*>(ok ? "btnOK" : "btnCancel")->click();
        });
        m_answer.start(10);
    }

    // Adds the substance to the note; a note missing from the choices is made new.
    void add(const QString& un, const QString& note)
    {
        gotoSubstance(un);
        TfrmNLPridat form(dm, dmNL);
        form.SetLanguage("CZ");
        // A note not yet offered gives -1, which becomes 0, the new-note entry. The edit then
        // carries the note as the new number; for an existing note the typed number is also set.
        const int at = int(form.cbNLSeznam->Items().indexOf(note));
        form.cbNLSeznam->SetItemIndex(std::max(0, at));
        form.edCisloNL->setText(note);
        form.Button1Click();
        // On a refused addition this ASSERT ends only this helper, so the calling test goes on
        // running.
        ASSERT_EQ(form.result(), QDialog::Accepted) << un.toStdString();
    }

    std::unique_ptr<TfrmNLSeznam> list()
    {
        // The third argument is a callback taking two strings; here it returns false for any
        // input.
        auto form = std::make_unique<TfrmNLSeznam>(dm, dmNL, [](const QString&, const QString&) { return false; });
        form->SetLanguage("CZ");
        return form;
    }

    // Column texts row by row, with an empty string for cells that have no item, so blank rows
    // still count.
    static QStringList column(const TfrmNLSeznam& form, int column)
    {
        QStringList cells;
        for (int row = 0; row < form.AdvStringGrid1->rowCount(); ++row)
            cells << (form.AdvStringGrid1->item(row, column) ? form.AdvStringGrid1->item(row, column)->text() : "");
        return cells;
    }
    // The row comes from the note's position in column 1; a missing note gives row -1.
    static void select(TfrmNLSeznam& form, const QString& note)
    {
        form.AdvStringGrid1->setCurrentCell(int(column(form, 1).indexOf(note)), 1);
    }

    TdmNL dmNL;
    QStringList messages;
    QStringList questions;
    QList<bool> answers;
    QTimer m_answer;
};

}  // namespace

// Three additions build "2026/001" with items 1 to 3, and one more builds a second note. Address 1
// is then set as the sender, carrier 7 points to no address and a plate is set, all written
// straight into the note table.
TEST_F(NLSeznamTest, ListsArchivesAndDeletesNotesAndDbfreadReadsTheRowsLeft)
{
    add("1203", "2026/001");
    add("1005", "2026/001");
    add("1203", "2026/001");
    add("1005", "O'Neill");
    dmNL.OpenTables();
    dmNL.taAdresy.Append();
    dmNL.taAdresy.FieldByName("ID")->SetAsInteger(1);
    dmNL.taAdresy.FieldByName("NAZEV")->SetAsString("Chemické závody Žďár");
    dmNL.taAdresy.Post();
    dmNL.taNLSeznam.SetIndexName("ID");
    ASSERT_TRUE(dmNL.taNLSeznam.FindKey({"2026/001"}));
    dmNL.taNLSeznam.Edit();
    dmNL.taNLSeznam.FieldByName("ODESILATEL")->SetAsInteger(1);
    dmNL.taNLSeznam.FieldByName("DOPRAVCE1")->SetAsInteger(7);  // no such address
    dmNL.taNLSeznam.FieldByName("D1_SPZ_TV")->SetAsString("1AB 2345");
    dmNL.taNLSeznam.Post();
    dmNL.CloseTables();

    auto form = list();
    EXPECT_EQ(form->windowTitle(), "Seznam nákladních listů");
    EXPECT_EQ(column(*form, 1), (QStringList{"2026/001", "O'Neill"}));
    EXPECT_EQ(column(*form, 2), (QStringList{"Chemické závody Žďár", ""}));
    // A carrier number with no address gives an empty cell, not an error.
    EXPECT_EQ(column(*form, 6), (QStringList{"", ""})) << "a carrier missing from the address book";
    EXPECT_EQ(column(*form, 7), (QStringList{"1AB 2345", ""}));

    // Marking moves the selection to the next row. Then one yes answer archives the marked note.
    // SpeedButton1Click(true) shows the archive, where BitBtn3 is disabled, and false returns to
    // the live notes.
    select(*form, "2026/001");
    form->Oznait1Click();
    EXPECT_EQ(form->AdvStringGrid1->currentRow(), 1) << "the selection moves down";
    answers = {true};
    form->SpeedButton3Click();
    EXPECT_EQ(column(*form, 1), QStringList{"O'Neill"});
    form->SpeedButton1Click(true);
    EXPECT_EQ(column(*form, 1), QStringList{"2026/001"});
    EXPECT_FALSE(form->BitBtn3->isEnabled());
    form->SpeedButton1Click(false);

    // Deleting the last live note after a yes leaves one blank row. Two questions are counted in
    // total: one for the archive and one for the delete.
    select(*form, "O'Neill");
    answers = {true};
    form->BitBtn3Click();
    EXPECT_EQ(column(*form, 1), QStringList{""}) << "one blank row";
    EXPECT_EQ(questions.size(), 2);
    // Destroying the form closes the note tables, which is checked before the files are read.
    form.reset();
    EXPECT_FALSE(dmNL.Opened);

    // NL is empty and the archived note keeps its sender, carrier and plate with MARK False. Its
    // three items stay in NL_POL, while the deleted note's item is gone.
    EXPECT_EQ(dbfRows("NL.dbf", {"ID"}), QStringList{});
    EXPECT_EQ(dbfRows("nl_archiv.dbf", {"ID", "ODESILATEL", "DOPRAVCE1", "D1_SPZ_TV", "MARK"}),
              QStringList{"2026/001|1|7|1AB 2345|False"});
    EXPECT_EQ(dbfRows("NL_POL.dbf", {"ID", "POL", "CISLO"}),
              (QStringList{"2026/001|1|1203", "2026/001|2|1005", "2026/001|3|1203"}));
}

// The first list marks "10" and closes; reopening clears all marks. With nothing marked, archiving
// asks two questions. The second offers the selected note, and its no answer leaves both notes
// live and the archive empty.
TEST_F(NLSeznamTest, WithNothingMarkedTheMoveOffersTheSelectedNote)
{
    add("1203", "9");
    add("1203", "10");
    {
        auto form = list();
        select(*form, "10");
        form->Oznait1Click();
    }
    auto form = list();
    EXPECT_EQ(dbfRows("NL.dbf", {"ID", "MARK"}), (QStringList{"9|False", "10|False"})) << "marks cleared at opening";
    select(*form, "10");
    answers = {true, false};
    form->SpeedButton3Click();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1], "Není označen žádný nákladní list.\nPřesunout do archivu nákladní list 10?");
    EXPECT_EQ(column(*form, 1), (QStringList{"10", "9"}));
    EXPECT_EQ(dbfRows("nl_archiv.dbf", {"ID"}), QStringList{});
}

// With nothing marked, two yes answers archive note 5. A live note numbered 5 is then appended
// straight into the note table, and both 5 and 6 are marked. One yes moves only 6. Note 5 stays
// live with its mark True, and a single message lists the refused number.
TEST_F(NLSeznamTest, TheArchiveRefusesASecondNoteOfANumber)
{
    add("1203", "5");
    add("1203", "6");
    auto form = list();
    select(*form, "5");
    answers = {true, true};
    form->SpeedButton3Click();
    form.reset();
    // A live note of an archived number, as an older release could make it.
    dmNL.OpenTables();
    dmNL.taNLSeznam.Append();
    dmNL.taNLSeznam.FieldByName("ID")->SetAsString("5");
    dmNL.taNLSeznam.Post();
    dmNL.CloseTables();

    form = list();
    for (const char* note : {"5", "6"}) {
        select(*form, note);
        form->Oznait1Click();
    }
    answers = {true};
    messages.clear();
    form->SpeedButton3Click();
    EXPECT_EQ(column(*form, 1), QStringList{"5"});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Archiv již obsahuje nákladní listy s čísly 5.\nZůstávají mezi živými nákladními listy.");
    form.reset();
    EXPECT_EQ(dbfRows("nl_archiv.dbf", {"ID"}), (QStringList{"5", "6"}));
    EXPECT_EQ(dbfRows("NL.dbf", {"ID", "MARK"}), QStringList{"5|True"});
}

// Return in the focused grid must not start any question. Then the answering timer is stopped and
// replaced by one that presses Return on whatever box is modal, so the delete question gets Enter
// and notes and items all stay.
TEST_F(NLSeznamTest, EnterNeitherStartsNorConfirmsADeletion)
{
    add("1203", "3");
    auto form = list();
    form->show();
    // Showing the form and making it the active window lets the key click reach the focused grid.
    QApplication::setActiveWindow(form.get());
    select(*form, "3");
    form->AdvStringGrid1->setFocus();
    QTest::keyClick(form->AdvStringGrid1, Qt::Key_Return);
    EXPECT_TRUE(questions.isEmpty()) << "Enter in the list pressed a button";

    // The question itself takes Enter as No.
    m_answer.stop();
    QTimer enter;
    QObject::connect(&enter, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    enter.start(10);
    form->BitBtn3Click();
    EXPECT_EQ(column(*form, 1), QStringList{"3"});
    form.reset();
    EXPECT_EQ(dbfRows("NL.dbf", {"ID"}), QStringList{"3"});
    EXPECT_EQ(dbfRows("NL_POL.dbf", {"ID"}), QStringList{"3"});
}

// A click on the number header sorts numerically: "9" before "10", then text. The selected note
// "9" moves with its row to row 0.
TEST_F(NLSeznamTest, SortsNumbersAsNumbersAndSearchesEveryCell)
{
    for (const char* note : {"10", "9", "A-Žďár"})
        add("1203", note);
    auto form = list();
    select(*form, "9");
    form->AdvStringGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(*form, 1), (QStringList{"9", "10", "A-Žďár"}));
    EXPECT_EQ(form->AdvStringGrid1->currentRow(), 0) << "the selected note stays selected";

    // The search ignores case, since "ŽĎ" finds "A-Žďár" at row 2, whose cell turns white while
    // the other rows stay black. A search with no hit keeps row 2 selected but turns it back to
    // black.
    form->EEdit1->setText("ŽĎ");
    EXPECT_EQ(form->AdvStringGrid1->currentRow(), 2);
    EXPECT_EQ(form->AdvStringGrid1->item(2, 1)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(form->AdvStringGrid1->item(0, 1)->foreground().color(), QColor(Qt::black));
    form->EEdit1->setText("nowhere");
    EXPECT_EQ(form->AdvStringGrid1->currentRow(), 2) << "no hit leaves the selection";
    EXPECT_EQ(form->AdvStringGrid1->item(2, 1)->foreground().color(), QColor(Qt::black));
}

// The temp and program folders are redirected to the test folder and binaries. The save-dialog
// hook records the proposed name and substitutes a chosen path. Two yes answers archive the note
// through the nothing-marked path, the archive is shown, and the export's single question is
// answered no.
TEST_F(NLSeznamTest, AnArchivedNoteGoesToPdfThroughPagenest)
{
    add("1203", "12/2026");
    add("1005", "12/2026");
    core::Run().TempDir = m_dir.filePath("temp") + "/";
    QDir().mkpath(core::Run().TempDir);
    core::Run().ProgramDir = testutil::binPath(QString());
    const QString chosen = m_dir.filePath("out.pdf");
    QString defaultName;
    SetPdfSaveDialog([&](const QString&, const QString&, QString& fileName) {
        defaultName = fileName;
        fileName = chosen;
        return true;
    });
    auto form = list();
    answers = {true, true};
    form->SpeedButton3Click();
    form->SpeedButton1Click(true);
    answers = {false};
    form->btnPDFClick(false);
    // Cleared so that later tests get the normal dialog again.
    SetPdfSaveDialog({});
    form.reset();
    dmNL.OpenTables();
    EXPECT_TRUE(dmNL.taNLSeznam.IsEmpty()) << "a list closed on the archive leaves the live notes to the next user";

    // The "/" in "12/2026" becomes "_" in the proposed name, so the number makes no sub-folder.
    EXPECT_EQ(defaultName, "nákladní list 12_2026");
    // qpdf must find the file valid, and pdftotext must find the number, both UN numbers and a
    // substance name.
    EXPECT_EQ(testutil::run("qpdf", {"--check", chosen}).exitCode, 0);
    const QString text = QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", chosen, "-"}).out);
    for (const char* t : {"12/2026", "UN 1203", "UN 1005", "AMONIAK, BEZVODÝ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
}

// An empty list exports nothing. With one note, the two buttons save the national note and the CMR
// note into DocumentDir as prefix, number with "/" turned into "-", and today's ISO date, and then
// open them through the handler. The fields and table cells of the saved .docx files are checked,
// and no message may appear.
TEST_F(NLSeznamTest, WordButtonsSaveTheNoteFromTheTablesAndOpenIt)
{
    OpenedDocuments opened;
    auto empty = list();
    empty->TemplateDir = testutil::binPath("doc");
    empty->DocumentDir = m_dir.filePath("documents");
    empty->BitBtn7->click();
    EXPECT_TRUE(opened.files.isEmpty()) << "an empty list exports nothing";
    empty.reset();

    add("1203", "12/2026");
    add("1005", "12/2026");
    messages.clear();
    auto form = list();
    form->TemplateDir = testutil::binPath("doc");
    form->DocumentDir = m_dir.filePath("documents");
    EXPECT_EQ(form->BitBtn7->text(), "Word");
    form->BitBtn7->click();
    form->BitBtn8->click();
    ASSERT_EQ(opened.files.size(), 2);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(opened.files[0], m_dir.filePath("documents/nl_12-2026_" + today + ".docx"));
    EXPECT_EQ(opened.files[1], m_dir.filePath("documents/cmr_12-2026_" + today + ".docx"));
    const QJsonObject national = testutil::readDocx(opened.files[0]);
    EXPECT_EQ(national["fields"]["cislo_nl"].toString(), "12/2026");
    EXPECT_EQ(testutil::docxCell(national, 1, 35, 2), "UN 1203");
    EXPECT_EQ(testutil::docxCell(national, 1, 37, 2), "UN 1005");
    EXPECT_EQ(testutil::docxCell(testutil::readDocx(opened.files[1]), 1, 28, 2), "UN 1005");
    EXPECT_EQ(messages, QStringList());
}

#include "nlseznam_test.moc"
