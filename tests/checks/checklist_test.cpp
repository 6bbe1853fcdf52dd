/*
 * Drives the check-list editor TfrmCheckList through its public widgets against the fixture's
 * tables: dates, answer boxes and their bit sums, the under-limit answer, saving behind a
 * question, the round trip of every edit, the layouts of the German and Slovak forms, and fitting
 * each language on a 1366 by 768 screen. editor() builds a form for a language index, column()
 * reads a saved field back from chl.dbf, and answerNextQuestion queues a click on the next modal
 * question before the call that shows it.
 */
#include "checks/checklist.h"

#include "controls/eedit.h"
#include "core/config.h"
#include "tests/checks/chlfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace checks;

namespace {

class CheckListEditorTest : public chltest::CheckListTest {
protected:
    std::unique_ptr<TfrmCheckList> editor(int languageIndex = 0)
    {
        // The form receives run when it is constructed, so the language index is set first;
        // SetLanguage then translates it.
        run.languageIndex = languageIndex;
        auto form = std::make_unique<TfrmCheckList>(dm, dmNL, run);
        form->SetLanguage(core::LanguageCodes[size_t(languageIndex)]);
        return form;
    }
    // The three boxes of an item as "1"/"0".
    static QString boxes(TfrmCheckList& f, int item)
    {
        QString s;
        // Answer rows start at item 13, so item 20 is row 7; each row holds checked, infringement
        // and not applicable, in that order.
        for (QCheckBox* b : f.cbAnswers[size_t(item - 13)])
            s += b->isChecked() ? '1' : '0';
        return s;
    }
    QString column(int id, const char* name)
    {
        // EXPECT rather than ASSERT because the helper returns a value; when the row is not found,
        // the field is read from whatever record is current.
        EXPECT_TRUE(LocateCheckList(dmNL, id));
        return dmNL.taChL.FieldByName(name)->AsString().trimmed();
    }
    // Answers the next question with OK or Cancel and records it.
    void answerNextQuestion(bool ok)
    {
        // A zero-time shot runs only once the modal question's own event loop is running. It then
        // records the label's text and presses btnOK or btnCancel by object name. With no modal
        // window, nothing is clicked.
        QTimer::singleShot(0, [this, ok] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                questions << w->findChild<QLabel*>()->text();
                w->findChild<QAbstractButton*>(ok ? "btnOK" : "btnCancel")->click();
            }
        });
    }
    QStringList questions;
};

}  // namespace

TEST_F(CheckListEditorTest, NewCheckListShowsTodayAndStoresDatesDayFirstWithTwoDigits)
{
    auto f = editor();
    // The first check list in an empty table gets id 1 and the number CL000001.
    const int id = f->NewCheckList();
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(f->Modified);
    EXPECT_EQ(f->windowTitle(), "Kontrolní list - CL000001");
    EXPECT_EQ(f->edDate->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    const QDate today = QDate::currentDate();
    // A one-digit day and month get a leading zero, an empty entry becomes the first day of the
    // current month, and a full date is kept as typed.
    const std::pair<QString, QString> dates[] = {{"5.3.2011", "05.03.2011"},
                                                 {"", QString("01.%1.%2").arg(today.month(), 2, 10, QChar('0')).arg(today.year())},
                                                 {"31.12.2010", "31.12.2010"}};
    for (const auto& [typed, stored] : dates) {
        f->edDate->setText(typed);
        f->SaveCheckList();
        // Every save rewrites the same row, and each save clears Modified.
        EXPECT_EQ(column(id, "DATE"), stored) << typed.toStdString();
        EXPECT_FALSE(f->Modified);
    }
    // Only the last date remains. Unanswered items store 0, and the under-limit answer stores
    // False with a blank way of carriage.
    EXPECT_EQ(dbfRows("chl.dbf", {"ID", "WAYBILL", "DATE", "UNDER", "TRAN_TYPE", "ITEM13", "ITEM39"}),
              QStringList{"1|CL000001|31.12.2010|False||0|0"});
}

TEST_F(CheckListEditorTest, AnswerBoxesFollowTheirRulesAndSaveAsBitSums)
{
    const int id = checkListWith({{"1203", 100}});
    auto f = editor();
    f->LoadCheckList(id);
    // Bits: checked 1, infringement 2, not applicable 4. Ticking infringement also ticks checked
    // (110 saves as 3), not applicable clears both others (001 saves as 4), and ticking checked
    // clears not applicable.
    f->cbAnswers[20 - 13][1]->setChecked(true);
    EXPECT_EQ(boxes(*f, 20), "110") << "an infringement ticks checked";
    f->SaveCheckList();
    EXPECT_EQ(column(id, "ITEM20"), "3");
    f->cbAnswers[20 - 13][2]->setChecked(true);
    EXPECT_EQ(boxes(*f, 20), "001");
    f->cbAnswers[20 - 13][0]->setChecked(true);
    EXPECT_EQ(boxes(*f, 20), "100") << "checked clears not applicable";
    f->cbAnswers[20 - 13][0]->setChecked(false);
    EXPECT_EQ(boxes(*f, 20), "000");
    f->cbAnswers[20 - 13][2]->setChecked(true);
    // The category boxes act as one choice: ticking cbKat[2] clears cbKat[1], and ITEM39 stores
    // the ticked index plus one, 3 here. Item 19 was never touched and stays 0.
    f->cbKat[1]->setChecked(true);
    f->cbKat[2]->setChecked(true);
    f->SaveCheckList();
    EXPECT_EQ(column(id, "ITEM20"), "4");
    EXPECT_EQ(column(id, "ITEM39"), "3");
    EXPECT_EQ(column(id, "ITEM19"), "0");
    EXPECT_FALSE(f->cbKat[1]->isChecked());

    // Stored values that break the rules show as the rules allow.
    const std::pair<int, const char*> stored[] = {{1, "100"}, {2, "110"}, {3, "110"}, {4, "001"}, {5, "001"}, {6, "001"}, {7, "001"}};
    for (const auto& [value, shown] : stored) {
        ASSERT_TRUE(LocateCheckList(dmNL, id));
        dmNL.taChL.Edit();
        dmNL.taChL.FieldByName("ITEM25")->SetAsInteger(value);
        dmNL.taChL.Post();
        auto g = editor();
        g->LoadCheckList(id);
        EXPECT_EQ(boxes(*g, 25), shown) << value;
    }
}

TEST_F(CheckListEditorTest, AnswerBoxesWaitForTheFirstSubstance)
{
    auto f = editor();
    const int id = f->NewCheckList();
    EXPECT_FALSE(f->cbAnswers[0][0]->isEnabled());
    EXPECT_FALSE(f->cbKat[0]->isEnabled());
    // A new list has no substances, so its answer and category boxes stay disabled and the count
    // reads 0.
    EXPECT_EQ(f->edMatterCount->text(), "<b>Celkem: 0</b> []");
    // Replacing EditSubstances skips the substance dialog, so SpeedButton3Click only appends the
    // row and refreshes the form. IsInCheckList then matches whole UN numbers, not prefixes.
    f->EditSubstances = [&] { AppendChlItem(dmNL, id, substance("1203")); };
    f->SpeedButton3Click();
    EXPECT_TRUE(f->cbAnswers[18][2]->isEnabled());
    EXPECT_TRUE(f->cbKat[2]->isEnabled());
    EXPECT_TRUE(f->IsInCheckList("1203"));
    EXPECT_FALSE(f->IsInCheckList("120"));
}

TEST_F(CheckListEditorTest, UnderLimitAnswerFollowsTheWayOfCarriageAndThePoints)
{
    struct Case {
        std::vector<std::pair<QString, int>> substances;
        bool yes;
        const char* caption;
    };
    // The caption shows the points sum, and the answer is yes only above 1000. Here 300 of 1203
    // gives 900 and 400 gives 1200, so each unit of 1203 counts 3. Exactly 1000 is still no. 1798
    // adds nothing to 10, and 0081 at 0 leaves 1203's 3.
    const Case cases[] = {
        {{{"1203", 300}}, false, "Překročeno množství podle 1.1.3.6 (900) :"},
        {{{"1203", 400}}, true, "Překročeno množství podle 1.1.3.6 (1200) :"},
        {{{"1202", 1000}}, false, "Překročeno množství podle 1.1.3.6 (1000) :"},
        {{{"1202", 10}, {"1798", 5000}}, false, "Překročeno množství podle 1.1.3.6 (10) :"},
        {{{"1203", 1}, {"0081", 0}}, false, "Překročeno množství podle 1.1.3.6 (3) :"},
    };
    for (const Case& c : cases) {
        const int id = checkListWith(c.substances);
        auto f = editor();
        f->LoadCheckList(id);
        f->cbKus->setChecked(true);
        EXPECT_EQ(f->cbYes->isChecked(), c.yes) << c.caption;
        EXPECT_EQ(f->cbNo->isChecked(), !c.yes) << c.caption;
        EXPECT_EQ(f->lblUnderLimit->text().toStdString(), c.caption);
    }
    // Bulk after packages clears and disables item 11.
    const int id = checkListWith({{"1203", 400}});
    auto f = editor();
    f->LoadCheckList(id);
    f->cbKus->setChecked(true);
    // Choosing bulk after packages unticks packages, then clears and disables both answers. The
    // save stores False with the type F.
    f->cbFree->setChecked(true);
    EXPECT_FALSE(f->cbKus->isChecked());
    EXPECT_FALSE(f->cbYes->isChecked() || f->cbNo->isChecked());
    EXPECT_FALSE(f->cbYes->isEnabled());
    f->SaveCheckList();
    EXPECT_EQ(column(id, "UNDER"), "False");
    EXPECT_EQ(column(id, "TRAN_TYPE"), "F");
    // No way of carriage: no, stored false and blank.
    f->cbFree->setChecked(false);
    f->SaveCheckList();
    EXPECT_TRUE(f->cbNo->isChecked());
    EXPECT_EQ(column(id, "UNDER"), "False");
    EXPECT_EQ(column(id, "TRAN_TYPE"), "");
    // A stored yes of a check list in packages is recomputed from the substances when opened.
    f->cbKus->setChecked(true);
    f->SaveCheckList();
    EXPECT_EQ(column(id, "UNDER"), "True");
    ASSERT_TRUE(LocateChlItem(dmNL, id, 1));
    // Lowering the quantity to 10 l shows that opening recomputes the answer from the substances
    // rather than keeping the stored True.
    SetChlItemQuantity(dmNL, id, 1, "10", "l");
    auto g = editor();
    g->LoadCheckList(id);
    EXPECT_TRUE(g->cbNo->isChecked());
}

TEST_F(CheckListEditorTest, SavesOnlyAfterAskingWhileItemsAreUnanswered)
{
    const int id = checkListWith({{"1203", 1}});
    auto f = editor();
    f->LoadCheckList(id);
    f->edPlace->setText("Brno D1 km 190");
    // The answer is queued before btnSaveClick, because the question is modal and blocks until
    // clicked.
    answerNextQuestion(false);
    f->btnSaveClick();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(column(id, "PLACE"), "") << "declined: nothing written";
    EXPECT_NE(f->result(), QDialog::Accepted);
    // Not applicable on every item, plus infringement on item 13, leaves nothing unanswered. Item
    // 13 then stores 3 and the others 4, with item 31 as a sample.
    for (auto& row : f->cbAnswers)
        row[2]->setChecked(true);
    f->cbAnswers[0][1]->setChecked(true);
    f->btnSaveClick();
    EXPECT_EQ(questions.size(), 1) << "all answered: no question";
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(column(id, "PLACE"), "Brno D1 km 190");
    EXPECT_EQ(column(id, "ITEM13"), "3");
    EXPECT_EQ(column(id, "ITEM31"), "4");
}

TEST_F(CheckListEditorTest, EveryFieldSurvivesSaveAndReopen)
{
    const int id = checkListWith({{"1203", 1}});
    auto f = editor();
    f->LoadCheckList(id);
    int n = 0;
    for (controls::TEEdit* e : f->findChildren<controls::TEEdit*>())
        e->setText(QString("%1 Žluťoučký %2").arg(e->objectName()).arg(++n).left(e->maxLength()));
    f->edDate->setText("7.8.2011");
    f->edPoint40->setPlainText("první řádek\ndruhý řádek");
    f->edDriverSays->setPlainText("Nesouhlasím.");
    f->SaveCheckList();
    auto g = editor();
    g->LoadCheckList(id);
    for (controls::TEEdit* e : f->findChildren<controls::TEEdit*>())
        EXPECT_EQ(g->findChild<controls::TEEdit*>(e->objectName())->text(), e->objectName() == "edDate" ? "07.08.2011" : e->text())
            << e->objectName().toStdString();
    EXPECT_EQ(g->edPoint40->toPlainText(), "první řádek\ndruhý řádek");
    // The edit's maxLength cuts the protocol attachment to its 20 stored characters.
    EXPECT_EQ(f->edProtAttach->text(), "edProtAttach Žluťouč") << "the edit takes what the column keeps";
    EXPECT_EQ(dbfRows("chl.dbf", {"PLACE", "TRA_ICO", "PROT_ATT", "ITEM40", "DRIVER_SAY"}),
              (QStringList{f->edPlace->text() + "|" + f->edCarrierICO->text() + "|edProtAttach Žluťouč|první řádek",
                          "druhý řádek|Nesouhlasím."})) << "dbfread prints the memo's line break";
}

TEST_F(CheckListEditorTest, GermanAndSlovakFormsNumberAndHideTheirItems)
{
    // show() is needed because isVisible is false for widgets of a window never shown. Index 2 is
    // the German form and index 4 the Slovak one.
    auto german = editor(2);
    german->show();
    // The German form renumbers its items, so item 39 is labelled 32.
    EXPECT_EQ(german->findChild<QLabel*>("lblNo39")->text(), "32.");
    EXPECT_EQ(german->findChild<QLabel*>("lblNo40")->text(), "33.");
    EXPECT_TRUE(german->findChild<QLabel*>("lblNo34")->isVisible());
    for (const char* hidden : {"edPoint41", "lblPoint41", "edProtAttach", "lblAttachment", "lblNationality", "lblNationality2"})
        EXPECT_FALSE(german->findChild<QWidget*>(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(german->findChild<QLabel*>("lblNote4")->isVisible());

    auto slovak = editor(4);
    slovak->show();
    for (const char* hidden : {"edCarrierPlace", "edDriver2", "edDriverCou", "edDriver2Cou", "edSenderPlace", "edLoad",
                               "edRecipientPlace", "edUnload", "edProtAttach", "edDriverSays", "lblNo34"})
        EXPECT_FALSE(slovak->findChild<QWidget*>(hidden)->isVisible()) << hidden;
    for (const char* shown : {"lblNote4", "lblNote5", "lblNote6", "edPoint41"})
        EXPECT_TRUE(slovak->findChild<QWidget*>(shown)->isVisible()) << shown;
    // The Slovak layout puts the date on the same line as the place.
    EXPECT_EQ(slovak->edDate->y(), slovak->edPlace->y()) << "place, date and time share a line";
    EXPECT_EQ(slovak->findChild<QLabel*>("lblNo39")->text(), "39.");
}

TEST_F(CheckListEditorTest, TextsOfEveryLanguageFitTheSmallScreen)
{
    // All six language indices get their own form. Visible buttons must be at least their size
    // hint wide. Visible labels must be at least as tall as their text needs at their width, and
    // unwrapped ones at least their size hint wide.
    for (int index = 0; index < 6; ++index) {
        auto f = editor(index);
        f->NewCheckList();
        f->show();
        const std::string language = core::LanguageCodes[size_t(index)].toStdString();
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 768);
        for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
            if (b->isVisible()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << language << " " << b->objectName().toStdString();
            }
        }
        for (QLabel* l : f->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty())
                continue;
            EXPECT_GE(l->height(), l->hasHeightForWidth() ? l->heightForWidth(l->width()) : l->sizeHint().height())
                << language << " " << l->objectName().toStdString();
            if (!l->wordWrap()) {
                EXPECT_GE(l->width(), l->sizeHint().width()) << language << " " << l->objectName().toStdString();
            }
        }
    }
}
