/*
 * Dialog for the check list of a consignment. It builds its widgets in code, captions them from
 * the language table, loads one check-list record of the consignment tables into them and writes
 * them back. Edits set Modified, and signal rules keep the answer boxes of items 13–31, the
 * transport type, the category and the under-limit pair consistent; setSilently stops one rule
 * from firing the others. The list's substance rows are read again from the tables each time the
 * summary, a menu or a page needs them. Save, print and PDF all store the record first, and the
 * item menus open regulation paragraphs and reference pages through the ShowPage and
 * EditSubstances hooks.
 */
#include "checks/checklist.h"

#include "checks/chlitems.h"
#include "checks/chllist.h"
#include "checks/chlpages.h"
#include "checks/chlprint.h"
#include "checks/chltables.h"
#include "consignment/dmnl.h"
#include "consignment/formedge.h"
#include "controls/eedit.h"
#include "core/askokcancel.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/datetime.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/regulationpages.h"
#include "core/runstate.h"
#include "core/strutil.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"
#include "reference/frmppbhtml.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <optional>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

// Language-table section used by text() when the caller passes none.
const QString kSection = u"checklist"_s;
// Background of the edits, first without focus and then with focus.
const QColor kEditColour(0xFC, 0xFB, 0xCD);
const QColor kEditFocusColour(0xF0, 0xF0, 0x90);
constexpr int kAnswerItems = 19;  // items 13 to 31

// The mouse wheel moves the items a tenth of its turn.
class TScrollBox : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // A normal wheel step reports an angle delta of 120 (eighths of a degree), so the bar moves 12
    // units. A positive delta (turning up) lowers the value. Accepting the event keeps it from
    // also reaching the parent.
    void wheelEvent(QWheelEvent* event) override
    {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() - event->angleDelta().y() / 10);
        event->accept();
    }
};

}  // namespace

// Widgets are created before connectRules, because the rules connect to the boxes that
// createComponents stores.
TfrmCheckList::TfrmCheckList(core::Tdm& dm, consignment::TdmNL& dmNL, const TChlRun& run, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_run(run)
{
    setObjectName(u"frmCheckList"_s);
    setStyleSheet(u"QDialog#frmCheckList, QScrollArea > QWidget > QWidget { background: white; }"_s);
    resize(899, 700);
    createComponents();
    connectRules();
    // Default page hook: builds a reference page on the stack for this call only. An empty caption
    // leaves the page's own title.
    ShowPage = [this](const QString& html, const QString& caption) {
        reference::TfrmPPB_HTML page(m_dm, this);
        page.SetLanguage(Language);
        if (!caption.isEmpty())
            page.setWindowTitle(caption);
        page.ShowHtml(html);
    };
    // Default substance hook: edits the rows of the current CheckListID in a modal form.
    // SpeedButton3Click then recalculates the summary and the under-limit answer.
    EditSubstances = [this] {
        TfrmChlItems form(m_dm, m_dmNL, m_run, this);
        form.SetLanguage(Language);
        form.LoadItems(CheckListID);
        form.exec();
    };
    // Opens the consignment tables only if they are closed and remembers doing so, so the
    // destructor closes only what this form opened.
    if (!m_dmNL.Opened) {
        m_dmNL.OpenTables();
        m_openedTables = true;
    }
    // The form starts unmodified even though building it set default box states.
    Modified = false;
}

TfrmCheckList::~TfrmCheckList()
{
    // Flushes in every case so saved records reach the files, but closes the tables only when the
    // constructor opened them; a caller's open tables stay open.
    m_dmNL.FlushTables();
    if (m_openedTables)
        m_dmNL.CloseTables();
}

QString TfrmCheckList::text(const QString& key, const QString& section, const QString& lineBreak) const
{
    // An empty section falls back to the check-list section, and the current Language is used, so
    // SetLanguage must set Language before captions are read.
    return core::LangText(m_dm.taLang, key, section.isEmpty() ? kSection : section, Language, lineBreak);
}

controls::TEEdit* TfrmCheckList::addEdit(QGridLayout* grid, int row, const QString& number, const QString& labelName,
                                         const QString& editName, int maxLength, int span)
{
    QWidget* parent = grid->parentWidget();
    if (!number.isEmpty()) {
        // The number label's name comes from the caption's name without its first three
        // characters: "lblPlace" gives "lblNoPlace". layOut finds "lblNoDate" and "lblNoTime" by
        // these names.
        auto* n = CreateComponent<QLabel>(u"lblNo"_s + labelName.mid(3), parent);
        n->setText(number);
        grid->addWidget(n, row, 0);
    }
    auto* caption = CreateComponent<QLabel>(labelName, parent);
    // Captions are kept by object name; SetLanguage and layOut reach every caption through this
    // map.
    m_labels.insert(labelName, caption);
    grid->addWidget(caption, row, 1);
    auto* edit = CreateComponent<controls::TEEdit>(editName, parent);
    edit->setFrame(false);
    edit->SetColor(kEditColour);
    edit->SetColorEnter(kEditFocusColour);
    edit->setMaxLength(maxLength);
    // Makes the caption's mnemonic move focus to the edit.
    caption->setBuddy(edit);
    grid->addWidget(edit, row, 2, 1, span);
    // textChanged also fires for setText from code, so filling the edits in LoadCheckList sets
    // Modified too.
    connect(edit, &QLineEdit::textChanged, this, [this] { Modified = true; });
    return edit;
}

QToolButton* TfrmCheckList::menuButton(QWidget* parent, int item)
{
    // SpeedButton1, SpeedButton2 for items 13 and 14, then SpeedButton4 to SpeedButton22: "3" is
    // the button of item 10.
    const int index = item == 39 ? 21 : item == 40 ? 22 : item - 12;
    // Skips number 3, which belongs to item 10. Item 13 gives index 1 and SpeedButton1, item 15
    // gives index 3 and SpeedButton4, item 39 gives index 21 and SpeedButton22, and item 40 gives
    // index 22 and SpeedButton23.
    const int number = index <= 2 ? index : index + 1;
    auto* button = CreateComponent<QToolButton>(u"SpeedButton%1"_s.arg(number), parent);
    button->setText(u"▾"_s);
    button->setAutoRaise(true);
    // The tag keeps the item number; SpeedButton1Click reads it to build that item's menu.
    platform::SetTag(button, item);
    // Runs the click inside RunGuarded, as the other buttons do.
    connect(button, &QToolButton::clicked, this,
            [this, button] { consignment::RunGuarded([&] { SpeedButton1Click(button); }); });
    return button;
}

void TfrmCheckList::answerRow(QGridLayout* grid, int row, int item, const QString& labelName)
{
    QWidget* parent = grid->parentWidget();
    grid->addWidget(menuButton(parent, item), row, 0, Qt::AlignTop);
    auto* number = CreateComponent<QLabel>(u"lblNo%1"_s.arg(item), parent);
    number->setText(u"%1."_s.arg(item));
    // Numbers are kept by the item number as text, so layOut can renumber "39" and "40" and hide
    // "41".
    m_numbers.insert(QString::number(item), number);
    grid->addWidget(number, row, 1, Qt::AlignTop);
    auto* caption = CreateComponent<QLabel>(labelName, parent);
    caption->setWordWrap(true);
    m_labels.insert(labelName, caption);
    grid->addWidget(caption, row, 2);
    // Items above 31 (39 and 40) get only button, number and caption, since cbAnswers has rows
    // only for 13–31.
    if (item > 31)
        return;
    const char* const names[] = {"cbControled", "cbFailureYes", "cbFailureNo"};
    for (int i = 0; i < 3; ++i) {
        auto* box = CreateComponent<QCheckBox>(QLatin1String(names[i]) + QString::number(item), parent);
        // Row item − 13 (item 20 is row 7); column 0 is "controlled", 1 "failure yes" and 2
        // "failure no". SaveCheckList stores the columns as bits 1, 2 and 4.
        cbAnswers[size_t(item - 13)][size_t(i)] = box;
        grid->addWidget(box, row, 3 + i, Qt::AlignTop);
    }
}

void TfrmCheckList::createComponents()
{
    // Top to bottom: the title, the scroll box (stretch 1, so it takes the spare height) and the
    // button bar.
    auto* layout = new QVBoxLayout(this);
    lblTitle = CreateComponent<QLabel>(u"lblTitle"_s, this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblTitle->setFont(bold);
    lblTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitle);
    // Content is resized to the viewport width and there is no horizontal bar, so long captions
    // wrap instead of scrolling sideways.
    ScrollBox1 = CreateComponent<TScrollBox>(u"ScrollBox1"_s, this);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(ScrollBox1, 1);
    auto* content = new QWidget;
    ScrollBox1->setWidget(content);
    auto* items = new QVBoxLayout(content);

    auto* topWidget = new QWidget(content);
    // Grid for items 1–12: column 0 holds numbers, 1 captions and 2 the edits, and only column 2
    // stretches.
    m_top = new QGridLayout(topWidget);
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->setColumnStretch(2, 1);
    items->addWidget(topWidget);
    int row = 0;
    edPlace = addEdit(m_top, row++, u"1."_s, u"lblPlace"_s, u"edPlace"_s, 55);
    edDate = addEdit(m_top, row++, u"2."_s, u"lblDate"_s, u"edDate"_s, 10);
    edTime = addEdit(m_top, row++, u"3."_s, u"lblTime"_s, u"edTime"_s, 5);
    edRegPLace = addEdit(m_top, row++, u"4."_s, u"lblRegPlace"_s, u"edRegPLace"_s, 45);
    edRegPr = addEdit(m_top, row++, u"5."_s, u"lblRegPr"_s, u"edRegPr"_s, 45);
    edCarrier = addEdit(m_top, row++, u"6."_s, u"lblCarrier"_s, u"edCarrier"_s, 60);
    edCarrierPlace = addEdit(m_top, row++, {}, u"lblCarrierPlace"_s, u"edCarrierPlace"_s, 60);
    edCarrierICO = addEdit(m_top, row++, {}, u"lblCarrierICO"_s, u"edCarrierICO"_s, 20);
    edDriver = addEdit(m_top, row++, u"7."_s, u"lblDriver"_s, u"edDriver"_s, 60);
    edDriverCou = addEdit(m_top, row++, {}, u"lblNationality"_s, u"edDriverCou"_s, 30);
    edDriver2 = addEdit(m_top, row++, {}, u"lblDriver2"_s, u"edDriver2"_s, 60);
    edDriver2Cou = addEdit(m_top, row++, {}, u"lblNationality2"_s, u"edDriver2Cou"_s, 30);
    edSender = addEdit(m_top, row++, u"8."_s, u"lblSender"_s, u"edSender"_s, 60);
    edSenderPlace = addEdit(m_top, row++, {}, u"lblSenderPlace"_s, u"edSenderPlace"_s, 60);
    edLoad = addEdit(m_top, row++, {}, u"lblLoad"_s, u"edLoad"_s, 60);
    edRecipient = addEdit(m_top, row++, u"9."_s, u"lblRecipient"_s, u"edRecipient"_s, 60);
    edRecipientPlace = addEdit(m_top, row++, {}, u"lblRecipientPlace"_s, u"edRecipientPlace"_s, 60);
    edUnload = addEdit(m_top, row++, {}, u"lblUnload"_s, u"edUnload"_s, 60);
    // The carrier ID edit and its caption stay hidden in every layout, but the edit is still
    // loaded and saved.
    for (controls::TEEdit* hidden : {edCarrierICO})
        hidden->hide();
    m_labels[u"lblCarrierICO"_s]->hide();

    // Item 10 shows the substance summary as rich text over columns 2–7; the button in column 8
    // opens the substance editor.
    auto* no10 = CreateComponent<QLabel>(u"lblNo10"_s, topWidget);
    no10->setText(u"10."_s);
    m_top->addWidget(no10, row, 0);
    m_labels.insert(u"lblMatterCount"_s, CreateComponent<QLabel>(u"lblMatterCount"_s, topWidget));
    m_top->addWidget(m_labels[u"lblMatterCount"_s], row, 1);
    edMatterCount = CreateComponent<QLabel>(u"edMatterCount"_s, topWidget);
    edMatterCount->setTextFormat(Qt::RichText);
    edMatterCount->setWordWrap(true);
    m_top->addWidget(edMatterCount, row, 2, 1, 6);
    SpeedButton3 = CreateComponent<QToolButton>(u"SpeedButton3"_s, topWidget);
    SpeedButton3->setText(u"..."_s);
    m_top->addWidget(SpeedButton3, row++, 8);
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { consignment::RunGuarded([&] { SpeedButton3Click(); }); });

    // Each check box is created and its pointer written back through the given address, so cbYes,
    // cbKus and the rest are set. The boxes sit in one row over columns 2–8.
    const auto boxRow = [&](const QString& number, const QString& labelName, std::initializer_list<std::pair<QCheckBox**, const char*>> boxes) {
        auto* n = CreateComponent<QLabel>(u"lblNo"_s + number, topWidget);
        n->setText(number + u'.');
        m_numbers.insert(number, n);
        m_top->addWidget(n, row, 0);
        auto* caption = CreateComponent<QLabel>(labelName, topWidget);
        caption->setWordWrap(true);
        m_labels.insert(labelName, caption);
        m_top->addWidget(caption, row, 1);
        auto* line = new QHBoxLayout;
        for (const auto& [box, name] : boxes) {
            *box = CreateComponent<QCheckBox>(QLatin1String(name), topWidget);
            line->addWidget(*box);
        }
        line->addStretch();
        m_top->addLayout(line, row++, 2, 1, 7);
    };
    boxRow(u"11"_s, u"lblUnderLimit"_s, {{&cbYes, "cbYes"}, {&cbNo, "cbNo"}});
    // Checked before connectRules runs, so no rule reacts to it.
    cbNo->setChecked(true);
    lblUnderLimit = m_labels[u"lblUnderLimit"_s];
    boxRow(u"12"_s, u"lblPoint12"_s, {{&cbKus, "cbKus"}, {&cbFree, "cbFree"}, {&cbTank, "cbTank"}});

    auto* answersWidget = new QWidget(content);
    // Grid for items 13 onward: column 0 holds the menu buttons, 1 numbers, 2 captions
    // (stretching) and 3–5 the three answer boxes.
    m_answers = new QGridLayout(answersWidget);
    m_answers->setContentsMargins(0, 0, 0, 0);
    m_answers->setColumnStretch(2, 1);
    items->addWidget(answersWidget);
    row = 0;
    // Section headings span all six columns and take a row of their own.
    const auto heading = [&](const QString& name) {
        auto* l = CreateComponent<QLabel>(name, answersWidget);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        m_labels.insert(name, l);
        m_answers->addWidget(l, row++, 0, 1, 6);
    };
    heading(u"lblPapers"_s);
    answerRow(m_answers, row++, 13, u"lblWayBill"_s);
    answerRow(m_answers, row++, 14, u"lblPPPN"_s);
    for (int n = 15; n <= 17; ++n)
        answerRow(m_answers, row++, n, u"lblPoint%1"_s.arg(n));
    heading(u"lblTransport"_s);
    for (int n = 18; n <= 27; ++n)
        answerRow(m_answers, row++, n, u"lblPoint%1"_s.arg(n));
    heading(u"lblCarEquip"_s);
    for (int n = 28; n <= 31; ++n)
        answerRow(m_answers, row++, n, u"lblPoint%1"_s.arg(n));
    // Item 39's row is not advanced, so the three category boxes fill the answer columns of that
    // same row.
    answerRow(m_answers, row, 39, u"lblPoint39"_s);
    for (int i = 0; i < 3; ++i) {
        cbKat[size_t(i)] = CreateComponent<QCheckBox>(u"cbKat%1"_s.arg(i + 1), answersWidget);
        m_answers->addWidget(cbKat[size_t(i)], row, 3 + i, Qt::AlignTop);
    }
    ++row;
    answerRow(m_answers, row++, 40, u"lblPoint40"_s);
    // From menuButton's numbering, SpeedButton22 is the button of item 39, so that menu starts
    // disabled.
    findChild<QToolButton*>(u"SpeedButton22"_s)->setEnabled(false);
    edPoint40 = CreateComponent<QPlainTextEdit>(u"edPoint40"_s, answersWidget);
    edPoint40->setFixedHeight(80);
    m_answers->addWidget(edPoint40, row++, 1, 1, 5);

    // Same edit style as addEdit, but the number goes in column 1, the caption in 2 and the edit
    // over 3–5. An empty number leaves a blank label stored under an empty key.
    const auto textRow = [&](const QString& number, const QString& labelName, const QString& editName, int maxLength) {
        auto* n = CreateComponent<QLabel>(u"lblNo"_s + number, answersWidget);
        n->setText(number.isEmpty() ? QString() : number + u'.');
        m_numbers.insert(number, n);
        m_answers->addWidget(n, row, 1, Qt::AlignTop);
        auto* caption = CreateComponent<QLabel>(labelName, answersWidget);
        caption->setWordWrap(true);
        m_labels.insert(labelName, caption);
        m_answers->addWidget(caption, row, 2);
        auto* edit = CreateComponent<controls::TEEdit>(editName, answersWidget);
        edit->setFrame(false);
        edit->SetColor(kEditColour);
        edit->SetColorEnter(kEditFocusColour);
        edit->setMaxLength(maxLength);
        connect(edit, &QLineEdit::textChanged, this, [this] { Modified = true; });
        m_answers->addWidget(edit, row++, 3, 1, 3);
        return edit;
    };
    // The column keeps twenty characters of the protocol number; the edit takes no more.
    edProtAttach = textRow(QString(), u"lblAttachment"_s, u"edProtAttach"_s, 20);
    // Number 34 starts hidden and only the German layout shows it; it shares a row with the
    // checked-person caption.
    auto* no34 = CreateComponent<QLabel>(u"lblNo34"_s, answersWidget);
    no34->setText(u"34."_s);
    no34->hide();
    m_numbers.insert(u"34"_s, no34);
    m_answers->addWidget(no34, row, 1, Qt::AlignTop);
    auto* checked = CreateComponent<QLabel>(u"lblCheckedPerson"_s, answersWidget);
    checked->setWordWrap(true);
    m_labels.insert(u"lblCheckedPerson"_s, checked);
    m_answers->addWidget(checked, row++, 2, 1, 4);
    edDriverSays = CreateComponent<QPlainTextEdit>(u"edDriverSays"_s, answersWidget);
    edDriverSays->setFixedHeight(80);
    m_answers->addWidget(edDriverSays, row++, 1, 1, 5);
    edPoint41 = textRow(u"41"_s, u"lblPoint41"_s, u"edPoint41"_s, 50);
    // Six footnotes; layOut shows notes 4–6 only in the Slovak layout.
    for (int i = 1; i <= 6; ++i) {
        auto* note = CreateComponent<QLabel>(u"lblNote%1"_s.arg(i), answersWidget);
        note->setWordWrap(true);
        m_labels.insert(note->objectName(), note);
        m_answers->addWidget(note, row++, 1, 1, 5);
    }

    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    bar->addStretch();
    // The buttons are created in bar order, and each pointer is written back into its member.
    for (auto [button, name] : {std::pair{&btnSave, "btnSave"}, {&btnPrint, "btnPrint"}, {&btnPDF, "btnPDF"},
                                {&btnCancel, "btnCancel"}}) {
        *button = CreateComponent<QPushButton>(QLatin1String(name), this);
        bar->addWidget(*button);
    }
    // The PDF caption is fixed; SetLanguage does not translate it.
    btnPDF->setText(u"PDF"_s);
    connect(btnSave, &QPushButton::clicked, this, [this] { consignment::RunGuarded([&] { btnSaveClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { consignment::RunGuarded([&] { btnPrintClick(); }); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { consignment::RunGuarded([&] { btnPDFClick(); }); });
    // Cancel closes without saving; the destructor still flushes the tables.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCheckList::SetLanguage(const QString& language)
{
    // Set first, because every text() call below reads it.
    Language = language;
    setWindowTitle(text(u"STitle"_s));
    lblTitle->setText(text(u"STitle"_s));
    // Captions by component: the LANG key and whether a colon follows.
    const std::pair<const char*, const char*> colon[] = {
        {"lblPlace", "SPlace"},           {"lblDate", "SDate"},          {"lblTime", "STime"},
        {"lblRegPlace", "SRegPlace"},     {"lblRegPr", "SRegPr"},        {"lblCarrier", "SCarrier"},
        {"lblCarrierPlace", "SAdrPlace"}, {"lblCarrierICO", "SCarrierICO"}, {"lblDriver", "SDriver"},
        {"lblNationality", "SNationality"}, {"lblDriver2", "SDriver2"},  {"lblNationality2", "SNationality"},
        {"lblSender", "SSender"},         {"lblSenderPlace", "SAdrPlace"}, {"lblLoad", "SLoad"},
        {"lblRecipient", "SRecipient"},   {"lblRecipientPlace", "SAdrPlace"}, {"lblUnload", "SUnload"},
        {"lblMatterCount", "SMatterCount"}};
    // Each caption is its translated text plus a colon, e.g. the SPlace text followed by ':'.
    for (const auto& [name, key] : colon)
        m_labels[QLatin1String(name)]->setText(text(QLatin1String(key)) + u':');
    // Runs after the colon loop, so the footnote marks come after the colon, giving "Sender: 1),
    // 2)".
    for (const char* name : {"lblSender", "lblRecipient"})
        m_labels[QLatin1String(name)]->setText(m_labels[QLatin1String(name)]->text() + u" 1), 2)"_s);
    const std::pair<const char*, const char*> plain[] = {
        {"lblUnderLimit", "SUnderLimit"}, {"lblPoint12", "SPoint12"},   {"lblPapers", "SPapers"},
        {"lblWayBill", "SWayBill"},       {"lblPPPN", "SPPPN"},         {"lblTransport", "STransport"},
        {"lblCarEquip", "SCarEquipment"}, {"lblPoint39", "SPoint39"},   {"lblPoint40", "SPoint40"},
        {"lblAttachment", "SAttachment"}, {"lblCheckedPerson", "SCheckedPerson"}, {"lblPoint41", "SPoint41"},
        {"lblNote1", "SNoteI"},           {"lblNote2", "SNoteII"},      {"lblNote3", "SNoteIII"},
        {"lblNote4", "SNoteIV"},          {"lblNote5", "SNoteV"},       {"lblNote6", "SNoteVI"}};
    for (const auto& [name, key] : plain)
        m_labels[QLatin1String(name)]->setText(text(QLatin1String(key)));
    // Captions of items 15–31 come from SPoint15 to SPoint31; items 13 and 14 have their own keys
    // in the table above.
    for (int n = 15; n <= 31; ++n)
        m_labels[u"lblPoint%1"_s.arg(n)]->setText(text(u"SPoint%1"_s.arg(n)));
    // Item 39's caption text is repeated as its tooltip.
    m_labels[u"lblPoint39"_s]->setToolTip(text(u"SPoint39"_s));
    const std::pair<QCheckBox*, const char*> boxes[] = {{cbYes, "SYes"},       {cbNo, "SNo"},       {cbKus, "STranPack"},
                                                        {cbFree, "STranFree"}, {cbTank, "STranTank"}, {cbKat[0], "SCatI"},
                                                        {cbKat[1], "SCatII"},  {cbKat[2], "SCatIII"}};
    for (const auto& [box, key] : boxes)
        box->setText(text(QLatin1String(key)));
    const QString answers[] = {text(u"SControled"_s), text(u"SFailureYes"_s), text(u"SFailureNo"_s)};
    // Every answer row gets the same three box captions.
    for (auto& row : cbAnswers)
        for (size_t i = 0; i < 3; ++i)
            row[i]->setText(answers[i]);
    btnSave->setText(text(u"SSave"_s));
    btnPrint->setText(text(u"SPrint"_s));
    btnCancel->setText(text(u"SCancel"_s));
    // The layout depends on the run's language index, not on Language, and runs after the captions
    // it may hide.
    layOut();
}

void TfrmCheckList::layOut()
{
    const TChlLayout form = LayoutOf(m_run.languageIndex);
    // German form: items 39 and 40 are shown as 32 and 33, number 34 appears, and the attachment,
    // item 41 and the nationality captions are hidden.
    if (form == TChlLayout::German) {
        m_numbers[u"39"_s]->setText(u"32."_s);
        m_numbers[u"40"_s]->setText(u"33."_s);
        m_numbers[u"34"_s]->show();
        for (QWidget* w : std::initializer_list<QWidget*>{m_labels[u"lblAttachment"_s], edProtAttach, m_numbers[u"41"_s],
                                                          m_labels[u"lblPoint41"_s], edPoint41, m_labels[u"lblNationality"_s],
                                                          m_labels[u"lblNationality2"_s]})
            w->hide();
    }
    // The Slovak form hides these widgets. This loop and the German branch only hide, so a widget
    // hidden by one call stays hidden after a later call.
    const bool slovak = form == TChlLayout::Slovak;
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_labels[u"lblCarrierPlace"_s], edCarrierPlace, m_labels[u"lblDriver2"_s], edDriver2,
             m_labels[u"lblNationality"_s], edDriverCou, m_labels[u"lblNationality2"_s], edDriver2Cou,
             m_labels[u"lblSenderPlace"_s], edSenderPlace, m_labels[u"lblLoad"_s], edLoad,
             m_labels[u"lblRecipientPlace"_s], edRecipientPlace, m_labels[u"lblUnload"_s], edUnload,
             m_labels[u"lblAttachment"_s], edProtAttach, m_labels[u"lblCheckedPerson"_s], edDriverSays})
        if (slovak)
            w->hide();
    // Notes 4–6 are the only widgets here whose visibility is set both ways.
    for (int i = 4; i <= 6; ++i)
        m_labels[u"lblNote%1"_s.arg(i)]->setVisible(slovak);
    // Putting the edits in row 0 moves them out of their old rows. The number labels and captions
    // of date and time are taken out of column 0 and 1 too.
    if (slovak) {
        // Place, date and time share the first line.
        m_top->addWidget(edPlace, 0, 2);
        int column = 3;
        // Fills columns 3–8 of row 0. The widgets are found by object name, so these names must
        // match those made by addEdit.
        for (const char* name : {"lblNoDate", "lblDate", "edDate", "lblNoTime", "lblTime", "edTime"})
            m_top->addWidget(findChild<QWidget*>(QLatin1String(name)), 0, column++);
    }
}

void TfrmCheckList::setSilently(QCheckBox* box, bool checked)
{
    // The blocker stops this box's signals until it goes out of scope, so answerClicked and the
    // other rules do not fire again.
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

void TfrmCheckList::connectRules()
{
    // Every answer box reports which item and which column changed; the rule runs on both checking
    // and unchecking.
    for (int item = 13; item <= 31; ++item)
        for (int i = 0; i < 3; ++i)
            connect(cbAnswers[size_t(item - 13)][size_t(i)], &QCheckBox::toggled, this,
                    [this, item, i] { answerClicked(item, i); });
    for (size_t i = 0; i < 3; ++i)
        connect(cbKat[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (on)
                for (size_t j = 0; j < 3; ++j)
                    if (j != i)
                        cbKat[j]->setChecked(false);
        });
    // Yes and no exclude each other, but unchecking one does not check the other, so both may be
    // empty.
    connect(cbYes, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbNo->setChecked(false);
    });
    connect(cbNo, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbYes->setChecked(false);
    });
    connect(cbKus, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        cbFree->setChecked(false);
        cbTank->setChecked(false);
        // This must come after the two unchecks above. Unchecking cbFree or cbTank runs their
        // rule, which disables the row, and this call enables it again.
        SetUnderLimitEnabled(false);
        UpdateUnderLimit();
    });
    // Runs on every toggle, on or off. SetUnderLimitEnabled(true) unchecks yes and no and disables
    // the row.
    for (QCheckBox* box : {cbFree, cbTank})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (on)
                for (QCheckBox* other : {cbKus, cbFree, cbTank})
                    if (other != box)
                        other->setChecked(false);
            SetUnderLimitEnabled(true);
        });
}

// Rule for one answer row. Column 0 always clears "failure no", and if "controlled" is now off it
// also clears "failure yes". Any toggle of "failure yes" checks "controlled" and clears "failure
// no". Checking "failure no" clears the other two. Example: checking "failure yes" on an empty row
// gives controlled + failure yes, stored as 3.
void TfrmCheckList::answerClicked(int item, int box)
{
    auto& row = cbAnswers[size_t(item - 13)];
    switch (box) {
    case 0:
        setSilently(row[2], false);
        if (!row[0]->isChecked())
            setSilently(row[1], false);
        break;
    case 1:
        setSilently(row[0], true);
        setSilently(row[2], false);
        break;
    default:
        if (row[2]->isChecked()) {
            setSilently(row[0], false);
            setSilently(row[1], false);
        }
        break;
    }
}

void TfrmCheckList::SetUnderLimitEnabled(bool disabled)
{
    // With disabled false, both calls pass through the yes/no rule: checking cbYes clears cbNo,
    // then checking cbNo clears cbYes, so only cbNo stays checked. With true, both boxes end
    // unchecked.
    cbYes->setChecked(!disabled);
    cbNo->setChecked(!disabled);
    for (QWidget* w : std::initializer_list<QWidget*>{cbYes, cbNo, m_numbers[u"11"_s], lblUnderLimit})
        w->setEnabled(!disabled);
}

std::vector<TChlItem> TfrmCheckList::items()
{
    // Reads the rows of the current list from the tables on every call; nothing is cached.
    return ReadChlItems(m_dmNL, CheckListID);
}

qint64 TfrmCheckList::UpdateSubstanceSummary()
{
    const std::vector<TChlItem> rows = items();
    // The label is rich text, so the translated word and the substance list are escaped and only
    // the sum is bold: "<b>word N</b> [list]".
    edMatterCount->setText(u"<b>"_s + text(u"SSum"_s).toHtmlEscaped() + u' ' + QString::number(TotalQuantity(rows)) + u"</b> ["_s +
                           SubstanceListText(rows, text(u"SFindOutNo"_s)).toHtmlEscaped() + u"]"_s);
    // Answer and category boxes can only be used once the list holds at least one substance.
    const bool any = !rows.empty();
    for (auto& row : cbAnswers)
        for (QCheckBox* box : row)
            box->setEnabled(any);
    for (QCheckBox* box : cbKat)
        box->setEnabled(any);
    // The points come from the same rows, so the summary and the points always agree.
    return UnderLimitPoints(rows);
}

void TfrmCheckList::UpdateUnderLimit()
{
    const qint64 points = UpdateSubstanceSummary();
    // Points outside 0–1000 check yes, others check no: 1200 or −1 give yes, 800 gives no. The
    // yes/no rule clears the other box.
    if (points < 0 || points > 1000)
        cbYes->setChecked(true);
    else
        cbNo->setChecked(true);
    // The caption shows the points, e.g. "… (800) :".
    lblUnderLimit->setText(text(u"SUnderLimit"_s) + u" ("_s + QString::number(points) + u") :"_s);
}

bool TfrmCheckList::IsInCheckList(const QString& un)
{
    // Reads all rows again and compares UN numbers exactly. showItemPage calls this once for each
    // forbidden number.
    for (const TChlItem& r : items())
        if (r.cislo == un)
            return true;
    return false;
}

int TfrmCheckList::NewCheckList(const QHash<QString, QString>& protocolValues)
{
    // Copies the protocol values into the new record only when some are given; an empty hash
    // leaves it as AppendCheckList made it.
    const int id = AppendCheckList(m_dmNL);
    if (!protocolValues.isEmpty()) {
        platform::TTable& t = m_dmNL.taChL;
        t.Edit();
        // Pairs of protocol key and column. A key missing from the hash writes an empty string
        // into its column.
        const std::pair<const char*, const char*> copies[] = {
            {"CARRIER", "TRA_NAME"}, {"CARRIER_PLACE", "TRA_ADD"}, {"CARRIER_ICO", "TRA_ICO"},
            {"DRIVER", "TRA_DRI"},   {"PLACE", "PLACE"},           {"HOURS", "TIME"},
            {"CAR_LICPLATE", "LICPLATE"}, {"TRAILER_LICPLATE", "LICPLATE2"}};
        for (const auto& [key, column] : copies)
            t.FieldByName(QLatin1String(column))->SetAsString(protocolValues.value(QLatin1String(key)));
        // DAY is trimmed and read as day.month.year without padding. An empty or invalid day
        // leaves DATE alone; a valid one is written with two-digit day and month.
        const QDate day = QDate::fromString(protocolValues.value(u"DAY"_s).trimmed(), u"d.M.yyyy"_s);
        if (day.isValid())
            t.FieldByName(u"DATE"_s)->SetAsString(day.toString(u"dd.MM.yyyy"_s));
        t.Post();
    }
    LoadCheckList(id);
    // LoadCheckList has filled edDate from the record; only an empty date is replaced by today.
    if (edDate->text().trimmed().isEmpty())
        edDate->setText(QDate::currentDate().toString(u"dd.MM.yyyy"_s));
    // A new list counts as unsaved even if the user changes nothing.
    Modified = true;
    return id;
}

void TfrmCheckList::LoadCheckList(int id)
{
    // The ID is taken even if the record is not found. The edits then keep their old contents, but
    // the summary and title below still run.
    CheckListID = id;
    if (LocateCheckList(m_dmNL, id)) {
        platform::TTable& t = m_dmNL.taChL;
        // Reads a column trimmed; the two memo fields below are read untrimmed.
        const auto s = [&](const char* column) { return t.FieldByName(QLatin1String(column))->AsString().trimmed(); };
        const std::pair<controls::TEEdit*, const char*> edits[] = {
            {edPlace, "PLACE"},        {edDate, "DATE"},           {edTime, "TIME"},         {edRegPLace, "LICPLATE"},
            {edRegPr, "LICPLATE2"},    {edCarrier, "TRA_NAME"},    {edCarrierPlace, "TRA_ADD"}, {edCarrierICO, "TRA_ICO"},
            {edDriver, "TRA_DRI"},     {edDriverCou, "TRA_COU"},   {edDriver2, "TRA_DRI2"},  {edDriver2Cou, "TRA_COU2"},
            {edSender, "SEN_NAME"},    {edSenderPlace, "SEN_ADD"}, {edLoad, "LOAD"},         {edRecipient, "REC_NAME"},
            {edRecipientPlace, "REC_ADD"}, {edUnload, "UNLOAD"},   {edProtAttach, "PROT_ATT"}, {edPoint41, "ITEM41"}};
        for (const auto& [edit, column] : edits)
            edit->setText(s(column));
        edPoint40->setPlainText(t.FieldByName(u"ITEM40"_s)->AsString());
        edDriverSays->setPlainText(t.FieldByName(u"DRIVER_SAY"_s)->AsString());
        const bool under = t.FieldByName(u"UNDER"_s)->AsBoolean();
        const QString type = s("TRAN_TYPE");
        // cbNo is checked only for type K with UNDER false, so other types leave both boxes empty.
        cbYes->setChecked(under);
        cbNo->setChecked(!under && type == u"K"_s);
        // Setting the type boxes after yes/no runs their rules when a box changes. Turning cbKus
        // on sets yes or no again from the substance points. Turning cbFree or cbTank on or off
        // clears and disables both.
        cbKus->setChecked(type == u"K"_s);
        cbFree->setChecked(type == u"F"_s);
        cbTank->setChecked(type == u"T"_s);
        // The outer loop is the bit, so all items get bit 0, then bit 1, then bit 2, and each
        // change goes through answerClicked. ITEM20 = 3 checks controlled, then failure yes.
        for (int bit = 0; bit < 3; ++bit)
            for (int n = 13; n <= 31; ++n)
                cbAnswers[size_t(n - 13)][size_t(bit)]->setChecked(t.FieldByName(u"ITEM%1"_s.arg(n))->AsInteger() & (1 << bit));
        // ITEM39 values 1–3 each check one category box; any other value leaves all three
        // unchecked.
        const int category = t.FieldByName(u"ITEM39"_s)->AsInteger();
        for (int i = 0; i < 3; ++i)
            cbKat[size_t(i)]->setChecked(category == i + 1);
    }
    UpdateSubstanceSummary();
    // The title takes the waybill from the current record of the check-list table.
    const QString title = text(u"STitle"_s) + u" - "_s + m_dmNL.taChL.FieldByName(u"WAYBILL"_s)->AsString().trimmed();
    setWindowTitle(title);
    lblTitle->setText(title);
}

void TfrmCheckList::SaveCheckList()
{
    // With no transport type, the answer is set to no, and the yes/no rule clears yes.
    if (!cbKus->isChecked() && !cbFree->isChecked() && !cbTank->isChecked()) {
        cbYes->setChecked(false);
        cbNo->setChecked(true);
    }
    // Throws, with the ID put into the translated message, when the record is gone; nothing is
    // written.
    if (!LocateCheckList(m_dmNL, CheckListID))
        throw std::runtime_error(platform::formatReportText(text(u"SCheckListMissing"_s), {QString::number(CheckListID)}).toStdString());
    platform::TTable& t = m_dmNL.taChL;
    t.Edit();
    core::TDate date;
    date.SetText(edDate->text());
    // The date is read by TDate and written zero-padded as day.month.year: day 5, month 3 gives
    // "05.03." and then the year.
    t.FieldByName(u"DATE"_s)->SetAsString(u"%1.%2.%3"_s.arg(date.Day(), 2, 10, QChar(u'0')).arg(date.Month(), 2, 10, QChar(u'0')).arg(date.Year()));
    const std::pair<controls::TEEdit*, const char*> edits[] = {
        {edPlace, "PLACE"},       {edTime, "TIME"},          {edRegPLace, "LICPLATE"},  {edRegPr, "LICPLATE2"},
        {edCarrier, "TRA_NAME"},  {edCarrierPlace, "TRA_ADD"}, {edCarrierICO, "TRA_ICO"}, {edDriver, "TRA_DRI"},
        {edDriver2, "TRA_DRI2"},  {edDriverCou, "TRA_COU"},  {edDriver2Cou, "TRA_COU2"}, {edSender, "SEN_NAME"},
        {edSenderPlace, "SEN_ADD"}, {edLoad, "LOAD"},        {edRecipient, "REC_NAME"}, {edRecipientPlace, "REC_ADD"},
        {edUnload, "UNLOAD"},     {edPoint41, "ITEM41"},     {edProtAttach, "PROT_ATT"}};
    for (const auto& [edit, column] : edits)
        t.FieldByName(QLatin1String(column))->SetAsString(edit->text());
    // Sender and recipient IDs are cleared on every save.
    t.FieldByName(u"SEN_ICO"_s)->SetAsString(QString());
    t.FieldByName(u"REC_ICO"_s)->SetAsString(QString());
    t.FieldByName(u"UNDER"_s)->SetAsBoolean(cbYes->isChecked());
    // Stores the first checked of K, F and T, or a single space when none is checked.
    t.FieldByName(u"TRAN_TYPE"_s)->SetAsString(cbKus->isChecked() ? u"K"_s : cbFree->isChecked() ? u"F"_s : cbTank->isChecked() ? u"T"_s : u" "_s);
    for (int n = 13; n <= 31; ++n) {
        const auto& row = cbAnswers[size_t(n - 13)];
        // Bits: controlled 1, failure yes 2, failure no 4. Controlled + failure no gives 5.
        t.FieldByName(u"ITEM%1"_s.arg(n))->SetAsInteger(int(row[0]->isChecked()) + 2 * int(row[1]->isChecked()) +
                                                       4 * int(row[2]->isChecked()));
    }
    int category = 0;
    // Goes from the last box down, so the lowest checked box wins: with categories 1 and 3 both
    // checked it stores 1.
    for (int i = 2; i >= 0; --i)
        if (cbKat[size_t(i)]->isChecked())
            category = i + 1;
    t.FieldByName(u"ITEM39"_s)->SetAsInteger(category);
    t.FieldByName(u"ITEM40"_s)->SetAsString(edPoint40->toPlainText());
    t.FieldByName(u"DRIVER_SAY"_s)->SetAsString(edDriverSays->toPlainText());
    t.Post();
    // Cleared only after Post, so a throw above leaves the form modified.
    Modified = false;
}

bool TfrmCheckList::allAnswered() const
{
    // A row counts as answered when "controlled" or "failure no" is checked. "Failure yes" alone
    // cannot happen, because its rule checks "controlled".
    for (const auto& row : cbAnswers)
        if (!row[0]->isChecked() && !row[2]->isChecked())
            return false;
    return true;
}

void TfrmCheckList::btnSaveClick()
{
    // The question comes only when some row of items 13–31 is unanswered; declining keeps the
    // dialog open and unsaved.
    if (!allAnswered() && !core::AskOkCancel(text(u"SCanSave"_s, {}, u"\n"_s), core::Run().YesCaption, core::Run().NoCaption, QString()))
        return;
    SaveCheckList();
    accept();
}

void TfrmCheckList::btnPrintClick()
{
    // Saves first so the report reads the current values; the save throws if the record is
    // missing.
    SaveCheckList();
    if (!LocateCheckList(m_dmNL, CheckListID))
        return;
    const auto report = CheckListReport(m_dmNL, m_run.languageIndex, Language);
    // A button tag of 1 previews the report; any other tag prints it.
    if (platform::Tag(btnPrint) == 1)
        report->Preview();
    else
        report->Print();
}

void TfrmCheckList::btnPDFClick()
{
    SaveCheckList();
    if (LocateCheckList(m_dmNL, CheckListID))
        ExportCheckListToPdf(m_dmNL, m_run.languageIndex, Language);
}

void TfrmCheckList::SpeedButton3Click()
{
    // The editor may change the substance rows, so the summary, the answer boxes and the
    // under-limit answer are computed again.
    EditSubstances();
    UpdateUnderLimit();
}

QList<QAction*> TfrmCheckList::ItemMenu(int item)
{
    platform::TTable& agreements = m_dm.taMDLatky;
    const QString year = m_run.yearText();
    // Finds agreement references for one substance row. It gives none when the table is closed,
    // and otherwise takes the rows of this version and UN number whose NR equals the row's.
    const TAgreementsOf agreementsOf = [&](const TChlItem& row) {
        std::vector<TAgreementRef> refs;
        if (!agreements.Active())
            return refs;
        // Seeks the nearest key on the VERSION and CISLO index, then walks forward while both
        // still match. Rows of another version or number end the walk.
        agreements.SetIndexName(u"CISLO"_s);
        agreements.SetKey();
        agreements.FieldByName(u"VERSION"_s)->SetAsString(year);
        agreements.FieldByName(u"CISLO"_s)->SetAsString(row.cislo);
        agreements.GotoNearest();
        for (; !agreements.Eof() && agreements.FieldByName(u"VERSION"_s)->AsString().trimmed() == year &&
               agreements.FieldByName(u"CISLO"_s)->AsString().trimmed() == row.cislo;
             agreements.Next())
            if (agreements.FieldByName(u"NR"_s)->AsString().trimmed() == row.nr)
                refs.push_back({agreements.FieldByName(u"ID"_s)->AsString().trimmed(), row.cislo});
        return refs;
    };
    QList<QAction*> actions;
    for (const TChlMenuEntry& entry : ItemMenuEntries(item, items(), agreementsOf)) {
        // An entry with no caption key uses its first argument as the caption itself; otherwise
        // the translated caption gets its arguments filled in.
        QString caption = entry.captionKey.isEmpty() ? entry.captionArgs.value(0) : text(entry.captionKey);
        if (!entry.captionKey.isEmpty() && !entry.captionArgs.isEmpty()) {
            // Only the first one or two arguments are used.
            if (entry.captionArgs.size() == 1)
                caption = platform::formatReportText(caption, {entry.captionArgs[0]});
            else
                caption = platform::formatReportText(caption, {entry.captionArgs[0], entry.captionArgs[1]});
        }
        auto* action = new QAction(caption, this);
        action->setToolTip(entry.hintKey.isEmpty() ? entry.hint : text(entry.hintKey));
        // Actions stay in the menu but are disabled when CommandAvailable rejects their command.
        action->setEnabled(CommandAvailable(entry.command));
        // The entry is copied into the handler, so it stays valid after the menu list is gone.
        connect(action, &QAction::triggered, this,
                [this, entry] { consignment::RunGuarded([&] { runCommand(entry); }); });
        actions << action;
    }
    return actions;
}

void TfrmCheckList::SpeedButton1Click(QToolButton* button)
{
    QMenu menu(this);
    menu.setToolTipsVisible(true);
    const QList<QAction*> actions = ItemMenu(platform::Tag(button));
    // The actions were made as children of the form; moving them to the menu on the stack deletes
    // them with it.
    for (QAction* action : actions)
        action->setParent(&menu);
    menu.addActions(actions);
    // An item with no entries shows no menu.
    if (!actions.isEmpty())
        menu.exec(button->mapToGlobal(QPoint(0, button->height())));
}

void TfrmCheckList::runCommand(const TChlMenuEntry& entry)
{
    const int year = m_run.year();
    // Message passed on for when the regulation viewer cannot be reached.
    const QString notStarted = text(u"SCompanionNotStarted"_s, u"companions"_s);
    switch (entry.command) {
    case TChlCommand::ReferToRegulation:
        // The paragraph comes from the item number kept in the entry's tag.
        core::OpenRegulation(ItemParagraph(entry.tag), Language, year, m_run.regimeLetter(), entry.tag, notStarted);
        break;
    case TChlCommand::ShowApprovalParagraph:
        core::OpenRegulation(u"9.1.3.5"_s, Language, year, m_run.regimeLetter(), 16, notStarted);
        break;
    case TChlCommand::ShowWrittenInstructionsPage: {
        reference::TfrmPPB_HTML page(m_dm, this);
        page.SetLanguage(Language);
        page.setWindowTitle(text(u"SPPPN"_s, {}, u"\n"_s));
        page.ShowWrittenInstructions();
        break;
    }
    default:
        // Every other command shows a page built from the list.
        showItemPage(entry);
        break;
    }
}

void TfrmCheckList::showItemPage(const TChlMenuEntry& entry)
{
    // Adapts text() to the signature the page builders take.
    const TChlText pageText = [this](const QString& key, const QString& section) { return text(key, section); };
    const QString year = m_run.yearText();
    // Finds the first substance row whose item equals the entry's tag; no such row gives nullopt.
    const auto row = [&]() -> std::optional<TChlItem> {
        for (const TChlItem& r : items())
            if (r.item == entry.tag)
                return r;
        return std::nullopt;
    };
    switch (entry.command) {
    case TChlCommand::ShowTrainingPicture:
        ShowPage(TrainingPicturePage(m_run.programDir, m_run.regVersionIndex), QString());
        break;
    case TChlCommand::ShowForbiddenSubstances: {
        std::vector<TForbiddenRow> rows;
        // Looks up name and classification of each forbidden UN number for the run's year and
        // language.
        for (const QString& un : ForbiddenSubstanceNumbers) {
            const core::TUNInfo info = core::GetSubstanceInfo(un, year, Language, m_dm.taAdr2, m_dm.cm1);
            rows.push_back({un, info.name, info.p3a, info.p3b});
        }
        ShowPage(ForbiddenSubstancesPage(rows, [this](const QString& un) { return IsInCheckList(un); }, pageText), QString());
        break;
    }
    case TChlCommand::ShowWayOfCarriage: {
        const std::optional<TChlItem> r = row();
        // Without a matching row the page is built from an empty substance.
        ShowPage(WayOfCarriagePage(r ? LookUpSubstance(m_dmNL.taADR, year, *r) : TChlSubstance{}, pageText), QString());
        break;
    }
    case TChlCommand::ShowRiskCategory:
        ShowPage(RiskCategoryPage(entry.tag, pageText), QString());
        break;
    case TChlCommand::ShowEquipmentPage: {
        // Twenty empty slots. When a row exists, its substance's P5 value is split at each '+'
        // into them.
        QStringList labels(20);
        if (const std::optional<TChlItem> r = row())
            core::SplitExprItems(labels, LookUpSubstance(m_dmNL.taADR, year, *r).p5, u'+');
        ShowPage(core::BuildEquipmentPage(labels, m_dm.taLang, Language), text(u"SCarEquip"_s, {}, u"\n"_s));
        break;
    }
    default:
        break;
    }
}

}  // namespace checks
