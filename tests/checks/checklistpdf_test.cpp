/*
 * Checks the PDF export of check lists from the list window TfrmChlList. fill() saves a check list
 * through the editor in one language's form. pdfOf() exports it with the save dialog replaced by a
 * callback that returns a chosen path. The pdftotext, pdfinfo and qpdf tools then read the file
 * back. A repeating timer declines any modal question, such as whether to open the PDF, and the
 * list's language-dependent buttons and its deleting are checked too.
 */
#include "checks/checklist.h"
#include "checks/chllist.h"

#include "consignment/savereportaspdf.h"
#include "controls/eedit.h"
#include "core/config.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "tests/checks/chlfixture.h"
#include "tests/support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

using namespace checks;

namespace {

class CheckListPdfTest : public chltest::CheckListTest {
protected:
    void SetUp() override
    {
        CheckListTest::SetUp();
        m_savedProgramDir = core::Run().ProgramDir;
        // ProgramDir points at the test binary's folder for the export and is restored in
        // TearDown.
        core::Run().ProgramDir = testutil::binPath(QString());
        // The callback records the suggested file name, swaps in `chosen` and reports the dialog
        // as accepted.
        consignment::SetPdfSaveDialog([this](const QString&, const QString&, QString& fileName) {
            defaultNames << fileName;
            fileName = chosen;
            return true;
        });
        // The question whether to open the PDF is declined.
        QObject::connect(&m_answer, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                if (auto* cancel = w->findChild<QAbstractButton*>("btnCancel"))
                    cancel->click();
        });
        m_answer.start(10);
    }
    void TearDown() override
    {
        consignment::SetPdfSaveDialog({});
        core::Run().ProgramDir = m_savedProgramDir;
        CheckListTest::TearDown();
    }
    // A check list filled in the form of the language index and saved through its editor.
    int fill(int languageIndex)
    {
        run.languageIndex = languageIndex;
        // The editor lives only inside fill, so everything must be saved before it returns.
        TfrmCheckList f(dm, dmNL, run);
        f.SetLanguage(core::LanguageCodes[size_t(languageIndex)]);
        const int id = f.NewCheckList();
        AppendChlItem(dmNL, id, substance("1203"));
        AppendChlItem(dmNL, id, substance("1005"));
        // Item 1 is 1203 in litres, which the PDF text shows as "UN 1203( 300 l )". 1005 keeps no
        // quantity.
        SetChlItemQuantity(dmNL, id, 1, "300", "l");
        f.LoadCheckList(id);
        f.edPlace->setText("Žilina, D1 km 12");
        f.edDate->setText("5.3.2011");
        f.edRegPLace->setText("1AB 2345 CZ");
        f.edCarrier->setText("Dopravní s.r.o.");
        f.edDriver->setText("Jiří Šťastný");
        f.edSender->setText("Rafinérie a.s.");
        f.edRecipient->setText("Čerpací stanice");
        f.cbKus->setChecked(true);
        for (auto& row : f.cbAnswers)
            row[0]->setChecked(true);
        // Every item is ticked as checked. Item 20 then adds infringement (stored 3), and item 30
        // turns to not applicable alone (stored 4). cbKat[1] stores 2.
        f.cbAnswers[20 - 13][1]->setChecked(true);
        f.cbAnswers[30 - 13][2]->setChecked(true);
        f.cbKat[1]->setChecked(true);
        f.edPoint40->setPlainText("Chybí hasicí přístroj.");
        f.edDriverSays->setPlainText("Souhlasím.");
        f.edPoint41->setText("Policie ČR");
        f.SaveCheckList();
        return id;
    }
    QString pdfOf(int languageIndex, const QString& language, int id)
    {
        run.languageIndex = languageIndex;
        TfrmChlList list(dm, dmNL, run);
        list.SetLanguage(language);
        list.SelectId(id);
        // The language index in the file name keeps the three exports of one test apart.
        chosen = m_dir.filePath(QString("chl %1.pdf").arg(languageIndex));
        list.btnPDFClick();
        return chosen;
    }
    static QString pdfText(const QString& pdf)
    {
        return QString::fromUtf8(testutil::run("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"}).out);
    }
    static int pdfPages(const QString& pdf)
    {
        const QString info = QString::fromUtf8(testutil::run("pdfinfo", {pdf}).out);
        // pdfinfo prints a "Pages:" label; the six characters of the label are skipped and the
        // rest of that line is read as the count.
        return info.mid(info.indexOf("Pages:") + 6).section('\n', 0, 0).trimmed().toInt();
    }

    QString m_savedProgramDir;
    QTimer m_answer;
    QString chosen;
    QStringList defaultNames;
};

}  // namespace

TEST_F(CheckListPdfTest, EachFormIsSavedListedAndConvertedWithItsAnswersAndSubstances)
{
    struct Form {
        int index;
        const char* language;
        int pages;
        QStringList present;
        QStringList absent;
    };
    const Form forms[] = {
        {0, "CZ", 2, {"Kontrolní list CL000001", "41.", "Policie ČR", "Souhlasím.", "Podpis řidiče"}, {"32."}},
        {2, "DE", 2, {"Kontrollliste CL000002", "32.", "33.", "34.", "Souhlasím."}, {"Policie ČR", "Unterschrift", "Anlage zum Protokoll"}},
        {4, "SK", 2, {"Kontrolný zoznam", "41.", "Policie ČR", "4)", "6) Kategória III"}, {"Souhlasím.", "Podpis vodiča", "Príloha k protokolu"}},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.language);
        const int id = fill(form.index);
        const QString pdf = pdfOf(form.index, form.language, id);
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(testutil::run("qpdf", {"--check", pdf}).exitCode, 0);
        EXPECT_EQ(pdfPages(pdf), form.pages);
        const QString text = pdfText(pdf);
        for (const QString& t : QStringList{"Žilina, D1 km 12", "05.03.2011", "Jiří Šťastný", "UN 1203( 300 l )", "UN 1005(",
                                            "Chybí hasicí přístroj."} + form.present)
            EXPECT_TRUE(text.contains(t)) << t.toStdString();
        for (const QString& t : form.absent)
            EXPECT_FALSE(text.contains(t)) << t.toStdString();
        // Item 20: checked and infringement; item 30: not applicable only.
        const QStringList lines = text.split('\n');
        // Counts standalone x marks on the first line starting with the item's number; word
        // boundaries keep letters inside words out, and -1 means no such line. Item 18 was only
        // checked, so it has one mark.
        const auto marksOf = [&](const QString& number) {
            for (const QString& line : lines)
                if (line.trimmed().startsWith(number))
                    return int(line.count(QRegularExpression("\\bx\\b")));
            return -1;
        };
        EXPECT_EQ(marksOf("20."), 2);
        EXPECT_EQ(marksOf("30."), 1);
        EXPECT_EQ(marksOf("18."), 1);
    }
    // The suggested names are the form's title, lower-cased and without diacritics for the Czech
    // and Slovak forms, followed by the check list's id.
    EXPECT_EQ(defaultNames, (QStringList{"kontrolni list 1", "Kontrollliste 2", "kontrolny zoznam 3"}));
    EXPECT_EQ(QDir(core::Run().TempDir).entryList(QDir::Files), QStringList()) << "the converter's files are removed";
    // fill writes the same values each time, so the rows differ only in id and number. Ticking
    // packages stores K.
    EXPECT_EQ(dbfRows("chl.dbf", {"ID", "WAYBILL", "PLACE", "DATE", "UNDER", "TRAN_TYPE", "ITEM20", "ITEM30", "ITEM39", "ITEM41"}),
              (QStringList{"1|CL000001|Žilina, D1 km 12|05.03.2011|False|K|3|4|2|Policie ČR",
                           "2|CL000002|Žilina, D1 km 12|05.03.2011|False|K|3|4|2|Policie ČR",
                           "3|CL000003|Žilina, D1 km 12|05.03.2011|False|K|3|4|2|Policie ČR"}));

    // The list shows them, newest first selected.
    run.languageIndex = 0;
    TfrmChlList list(dm, dmNL, run);
    EXPECT_EQ(list.DBAdvGrid1->rowCount(), 3);
    // The list opens with the newest check list, id 3, selected.
    EXPECT_EQ(list.CurrentId(), 3);
}

TEST_F(CheckListPdfTest, LanguagesWithoutTheirOwnFormGiveTheCzechOne)
{
    const int id = fill(0);
    // Exporting with index 1 and EN gives the Czech form with English texts and shows no message.
    const QString pdf = pdfOf(1, "EN", id);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Check list CL000001")) << text.toStdString();
    EXPECT_TRUE(text.contains("Driver's signature"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    run.languageIndex = 1;
    TfrmChlList list(dm, dmNL, run);
    list.SetLanguage("EN");
    // With index 1 only the PDF export stays enabled. Index 5 disables even that, but still allows
    // deleting.
    for (QPushButton* b : {list.btnNew, list.btnEdit, list.btnPrint, list.btnPreview})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(list.btnPDF->isEnabled());
    run.languageIndex = 5;
    TfrmChlList polish(dm, dmNL, run);
    EXPECT_FALSE(polish.btnPDF->isEnabled());
    EXPECT_TRUE(polish.btnDelete->isEnabled());
}

TEST_F(CheckListPdfTest, DeletingFromTheListAsksFirst)
{
    // The auto-cancelling timer is stopped so that this test's own answers decide each question.
    m_answer.stop();
    checkListWith({{"1203", 1}});
    const int second = checkListWith({{"1005", 2}, {"1202", 3}});
    run.languageIndex = 0;
    TfrmChlList list(dm, dmNL, run);
    list.SetLanguage("CZ");
    QStringList questions;
    bool ok = false;
    // ok is false for the first question, so it is cancelled. The question names check list 2, the
    // one selected, and both rows stay.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        questions << w->findChild<QLabel*>()->text();
        w->findChild<QAbstractButton*>(ok ? "btnOK" : "btnCancel")->click();
    });
    list.btnDeleteClick();
    EXPECT_EQ(questions, QStringList{"Smazat kontrolní list 2?"});
    EXPECT_EQ(list.DBAdvGrid1->rowCount(), 2);
    ok = true;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        w->findChild<QAbstractButton*>("btnOK")->click();
    });
    // The second check list is selected again and deleted with OK. Its two substance rows go with
    // it, leaving only check list 1 and its 1203.
    list.SelectId(second);
    list.btnDeleteClick();
    EXPECT_EQ(list.DBAdvGrid1->rowCount(), 1);
    EXPECT_EQ(list.CurrentId(), 1);
    EXPECT_EQ(dbfRows("chl_item.dbf", {"ID", "CISLO"}), QStringList{"1|1203"});
}
