/*
 * Edits one item row of a consignment note (taNLPol) against the substance list in taADR, which a
 * TSubstancePicker shows and moves through. The constructor opens and refreshes the TdmNL tables,
 * builds the widgets and puts taADR on the picker's name order. Language, NewItem and the Item*
 * fields are public and are read by PositionOnItem and btnUlozitClick, so they must be set before
 * those run. Picking a substance, PageUp/PageDown or leaving the UN field refill the
 * substance-derived fields through FillFromSubstance. Save writes one row and closes the dialog
 * only when btnUlozitClick returns true.
 */
#include "consignment/nlnewpol.h"

#include "consignment/columnfit.h"
#include "consignment/formedge.h"
#include "consignment/dmnl.h"
#include "consignment/substancepicker.h"
#include "controls/eedit.h"
#include "controls/priceedit.h"
#include "core/askokcancel.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

// Section of taLang that text() reads this dialog's captions from; the overflow and
// forbidden-transport messages come from the way-bill-new section instead.
const QString kSection = u"way-bill-item"_s;
// Codes of the grid language buttons: a button's index here is its tag and the code is its
// caption, which SetGridLanguage compares against to check the right button.
const QStringList kGridLanguages{u"CZ"_s, u"EN"_s, u"FR"_s, u"DE"_s, u"SK"_s, u"PL"_s};

// The Czech keyboard's top row gives these characters without Shift; the field wants the digits.
QChar topRowDigit(QChar c)
{
    // The position in this row picks the digit: '+' at 0 gives '1', 'ř' at 4 gives '5', 'é' at 9
    // gives '0'; any character not in the row comes back unchanged.
    static const QString row = u"+ěščřžýáíé"_s;
    const qsizetype at = row.indexOf(c);
    return at < 0 ? c : QChar(at == 9 ? u'0' : char16_t(u'1' + at));
}

}  // namespace

// Tables are opened and refreshed before createComponents builds the picker on m_dmNL, and taADR
// gets the picker's name order before the first Reload.
TfrmNLPol::TfrmNLPol(core::Tdm& dm, TdmNL& dmNL, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL)
{
    setObjectName(u"frmNLPol"_s);
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    m_dmNL.RefreshTables();
    createComponents();
    // The grid starts in the run state's name language; SetLanguage later only re-syncs the
    // language buttons with whatever the picker uses.
    dbgSeznam->SetGridLanguage(core::Run().NameLanguage);
    m_dmNL.taADR.SetIndexName(dbgSeznam->NameOrder());
    dbgSeznam->Reload();
}

// taADR goes back to its CISLO index only while it is active; an inactive table is left untouched.
TfrmNLPol::~TfrmNLPol()
{
    if (m_dmNL.taADR.Active())
        m_dmNL.taADR.SetIndexName(u"CISLO"_s);
}

void TfrmNLPol::createComponents()
{
    setWindowTitle(u"Položka nákladového listu"_s);
    auto* layout = new QHBoxLayout(this);
    m_item = CreateComponent<QGroupBox>(u"GroupBox1"_s, this);
    auto* grid = new QGridLayout(m_item);
    // Puts a caption in column 0 and its buddy in column 1 of the row and appends the caption to
    // m_labels, whose order SetLanguage pairs with its key list.
    const auto label = [this, grid](const QString& name, int row, QWidget* buddy) {
        auto* l = CreateComponent<QLabel>(name, m_item);
        l->setBuddy(buddy);
        l->setWordWrap(true);
        grid->addWidget(l, row, 0);
        grid->addWidget(buddy, row, 1);
        m_labels << l;
        return l;
    };
    // Disabled read-only fields for the values taken from the substance; only FillFromSubstance
    // and fillStoredValues write them.
    const auto display = [this](const QString& name) {
        auto* e = CreateComponent<QLineEdit>(name, m_item);
        e->setReadOnly(true);
        e->setEnabled(false);
        return e;
    };
    // Numeric edits limited to length characters with decimals places: 8 and 0 for the package
    // count, 11 and 2 for the masses and the volume.
    const auto amount = [this](const QString& name, int length, int decimals) {
        auto* e = CreateComponent<controls::TPriceEdit>(name, m_item);
        e->SetMaxLength(length);
        e->SetMaxDes(decimals);
        return e;
    };
    edUN = CreateComponent<controls::TEEdit>(u"edUN"_s, m_item);
    edUN->SetMaxLength(4);
    // eventFilter receives this field's key presses and turns typed characters into digits or
    // drops them.
    edUN->installEventFilter(this);
    edNazev = CreateComponent<controls::TEEdit>(u"edNazev"_s, m_item);
    edNazev->SetMaxLength(254);
    edTrida = display(u"edTrida"_s);
    edKlasKod = display(u"edKlasKod"_s);
    edObalSkup = display(u"edObalSkup"_s);
    edP15A = display(u"edP15A"_s);
    edDruhObalu = CreateComponent<controls::TEEdit>(u"edDruhObalu"_s, m_item);
    edDruhObalu->SetMaxLength(10);
    edPocetKusu = amount(u"edPocetKusu"_s, 8, 0);
    edBrutto = amount(u"edBrutto"_s, 11, 2);
    edHmotnost = amount(u"edHmotnost"_s, 11, 2);
    edObjem = amount(u"edObjem"_s, 11, 2);
    cbOnlyName = CreateComponent<QCheckBox>(u"cbOnlyName"_s, m_item);
    label(u"lblUN"_s, 0, edUN);
    label(u"lblName"_s, 1, edNazev);
    auto* notice = CreateComponent<QLabel>(u"lblNameNotice"_s, m_item);
    notice->setWordWrap(true);
    // The notices span both columns and are appended to m_labels by hand, so SNameNotice and
    // SName2 keep their places in the key list of SetLanguage.
    grid->addWidget(notice, 2, 0, 1, 2);
    m_labels << notice;
    label(u"lblMarks"_s, 3, edTrida);
    label(u"lblClassCode"_s, 4, edKlasKod);
    label(u"lblCaseClass"_s, 5, edObalSkup);
    label(u"lblP15A"_s, 6, edP15A);
    label(u"lblCaseKind"_s, 7, edDruhObalu);
    label(u"lblItemCount"_s, 8, edPocetKusu);
    label(u"lblRawWeight"_s, 9, edBrutto);
    label(u"lblWeight"_s, 10, edHmotnost);
    label(u"lblCapacity"_s, 11, edObjem);
    grid->addWidget(cbOnlyName, 12, 0, 1, 2);
    auto* notice2 = CreateComponent<QLabel>(u"lblName2"_s, m_item);
    notice2->setWordWrap(true);
    grid->addWidget(notice2, 13, 0, 1, 2);
    m_labels << notice2;
    // A stretching row below the last widget keeps the rows packed at the top when the box is
    // taller than its contents.
    grid->setRowStretch(14, 1);
    m_item->setMinimumWidth(330);
    m_item->setMaximumWidth(400);
    layout->addWidget(m_item);

    m_substances = CreateComponent<QGroupBox>(u"GroupBox2"_s, this);
    auto* right = new QVBoxLayout(m_substances);
    auto* languages = new QHBoxLayout;
    for (int tag = 0; tag < kGridLanguages.size(); ++tag) {
        auto* b = CreateComponent<QToolButton>(u"btnLang"_s + kGridLanguages[tag], m_substances);
        b->setText(kGridLanguages[tag]);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        platform::SetTag(b, tag);
        // Each button captures its own index, so a click switches the picker to that code and
        // re-checks the buttons through SetGridLanguage.
        connect(b, &QToolButton::clicked, this, [this, tag] { SetGridLanguage(kGridLanguages[tag]); });
        languages->addWidget(b);
        m_languageButtons << b;
    }
    languages->addStretch();
    right->addLayout(languages);
    dbgSeznam = CreateComponent<TSubstancePicker>(u"dbgSeznam"_s, m_dmNL, m_substances);
    dbgSeznam->setMinimumSize(560, 380);
    right->addWidget(dbgSeznam);
    auto* buttons = new QHBoxLayout;
    btnHledat = CreateComponent<QPushButton>(u"btnHledat"_s, m_substances);
    // The search dialog is not part of this program yet.
    btnHledat->setEnabled(false);
    btnZpet = CreateComponent<QPushButton>(u"btnZpet"_s, m_substances);
    btnUlozit = CreateComponent<QPushButton>(u"btnUlozit"_s, m_substances);
    for (QPushButton* b : {btnHledat, btnZpet, btnUlozit}) {
        // None of the three is an auto-default button, so focusing one does not make it the button
        // Enter presses.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The stretch after the first button pushes Back and Save to the right edge.
    buttons->insertStretch(1);
    right->addLayout(buttons);
    layout->addWidget(m_substances, 1);

    auto* prior = new QAction(this);
    prior->setShortcut(Qt::Key_PageUp);
    auto* next = new QAction(this);
    next->setShortcut(Qt::Key_PageDown);
    addAction(prior);
    addAction(next);
    // PageUp and PageDown step taADR one row, refill the item fields from the new row and redraw
    // the picker to show it.
    connect(prior, &QAction::triggered, this, [this] {
        m_dmNL.taADR.Prior();
        FillFromSubstance();
        dbgSeznam->Reload();
    });
    connect(next, &QAction::triggered, this, [this] {
        m_dmNL.taADR.Next();
        FillFromSubstance();
        dbgSeznam->Reload();
    });
    connect(dbgSeznam, &TSubstancePicker::SubstanceChanged, this, [this] { RunGuarded([this] { FillFromSubstance(); }); });
    connect(edUN, &controls::TEEdit::OnExit, this, [this] { RunGuarded([this] { edUNExit(); }); });
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog is accepted only when btnUlozitClick returns true; a declined forbidden substance
    // has already rejected it inside that call.
    connect(btnUlozit, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (btnUlozitClick())
                accept();
        });
    });
}

QString TfrmNLPol::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, Language);
}

void TfrmNLPol::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitle"_s));
    m_item->setTitle(text(u"SItem"_s));
    // The substance box is titled with the name of the regulation set chosen in the run state, not
    // with a language text.
    m_substances->setTitle(core::RegulationSetNames[core::Run().RegulationSetIndex]);
    dbgSeznam->SetHeaders({text(u"SUN"_s), text(u"SName"_s), text(u"SClass"_s), text(u"SClassCode"_s),
                           text(u"SCaseClass"_s), text(u"SMarks"_s)});
    btnHledat->setText(text(u"SFind"_s));
    btnUlozit->setText(text(u"SSave"_s));
    btnZpet->setText(text(u"SClose"_s));
    // The keys follow the order in which createComponents appended to m_labels (13 entries), so
    // adding or moving a caption there needs the same change here.
    const char* keys[] = {"SUN",         "SName",      "SNameNotice", "SMarks",     "SClassCode",
                          "SCaseClass",  "SP15A",      "SCaseKind",   "SItemCount", "SRawWeight",
                          "SWeight",     "SCapacity",  "SName2"};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(text(QLatin1String(keys[i])));
    cbOnlyName->setText(text(u"SOnlyName"_s));
    for (controls::TPriceEdit* e : {edPocetKusu, edBrutto, edHmotnost, edObjem})
        e->setTooWideMessage(core::LangText(m_dm.taLang, u"SValueTooLong"_s, u"way-bill-new"_s, Language));
    // Re-applies the picker's current grid language so the checked button matches it.
    SetGridLanguage(dbgSeznam->GridLanguage());
}

void TfrmNLPol::SetGridLanguage(const QString& code)
{
    dbgSeznam->SetGridLanguage(code);
    for (QToolButton* b : m_languageButtons)
        b->setChecked(b->text() == code);
}

void TfrmNLPol::FillFromSubstance()
{
    platform::TTable& adr = m_dmNL.taADR;
    // Without an active, non-empty taADR there is no current substance, so the fields keep what
    // they show.
    if (!adr.Active() || adr.IsEmpty())
        return;
    const auto field = [&](const char* name) { return adr.FieldByName(QLatin1String(name))->AsString().trimmed(); };
    edUN->setText(field("CISLO"));
    // The name comes from the picker, in its grid language, not from a column of taADR.
    edNazev->setText(dbgSeznam->CurrentName());
    const QString labels = field("P5");
    // The class stays blank when P5 is empty or starts with 'n': P5 "n" gives an empty field, any
    // other P5 shows P3A.
    edTrida->setText(labels.isEmpty() || labels.startsWith(u'n') ? QString() : field("P3A"));
    // Language tags inside P3B are expanded in the grid language, so the classification code
    // follows the language shown in the list.
    edKlasKod->setText(core::ExpandLangTags(m_dm.taLang, field("P3B"), u"main"_s, dbgSeznam->GridLanguage()));
    edObalSkup->setText(field("P4"));
    edP15A->setText(field("P15A"));
}

void TfrmNLPol::PositionOnItem()
{
    // The picker is positioned on the stored UN and NR first; the stored values are written
    // afterwards, over anything the positioning filled in.
    dbgSeznam->SeekUN(ItemUN, ItemNR);
    m_dmNL.taADR.SetIndexName(dbgSeznam->NameOrder());
    dbgSeznam->Reload();
    m_dmNL.taNLPol.SetIndexName(u"ID"_s);
    // The item is found by the pair of note number and item number on the ID index; when it is
    // missing the fields keep the substance values.
    if (m_dmNL.taNLPol.FindKey({ItemNoteID, ItemNo}))
        fillStoredValues();
}

void TfrmNLPol::fillStoredValues()
{
    platform::TTable& item = m_dmNL.taNLPol;
    const auto field = [&](const char* name) { return item.FieldByName(QLatin1String(name)); };
    edUN->setText(field("CISLO")->AsString().trimmed());
    edNazev->setText(field("NAZEV")->AsString().trimmed());
    edTrida->setText(field("P3A")->AsString().trimmed());
    edKlasKod->setText(field("P3B")->AsString().trimmed());
    edObalSkup->setText(field("P4")->AsString().trimmed());
    edP15A->setText(field("P15A")->AsString().trimmed());
    edDruhObalu->setText(field("DRUH_OBALU")->AsString().trimmed());
    // Numbers go through SetFloatValue, so the edits format them with their own decimals.
    edPocetKusu->SetFloatValue(field("POCET_KS")->AsFloat());
    edBrutto->SetFloatValue(field("BRUTTO")->AsFloat());
    edHmotnost->SetFloatValue(field("HMOTNOST")->AsFloat());
    edObjem->SetFloatValue(field("OBJEM")->AsFloat());
    cbOnlyName->setChecked(field("ONLYNAME")->AsBoolean());
}

void TfrmNLPol::edUNExit()
{
    const QString un = edUN->text().trimmed();
    // An empty field, or the number of the substance already current, seeks nothing, so a later
    // entry of the same number picked in the list stays current.
    if (un.isEmpty() || (m_dmNL.taADR.Active() && un == m_dmNL.taADR.FieldByName(u"CISLO"_s)->AsString().trimmed()))
        return;
    dbgSeznam->SeekUN(un);
    m_dmNL.taADR.SetIndexName(dbgSeznam->NameOrder());
    dbgSeznam->Reload();
}

bool TfrmNLPol::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edUN && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Only single printable characters are handled here; keys whose text is empty or a control
        // character, such as Backspace or arrows, reach the base filter.
        if (typed.size() == 1 && typed.at(0) >= QLatin1Char(' ')) {
            const QChar digit = topRowDigit(typed.at(0));
            // isDigit also accepts non-ASCII digits, so the code-point check keeps only 0 to 9; a
            // letter is dropped and a top-row character becomes its digit.
            if (digit.isDigit() && digit.unicode() < 128)
                edUN->insert(QString(digit));
            // Every printable key is consumed, including the digits inserted by hand above, so the
            // edit never sees the original key.
            return true;
        }
    }
    return platform::TDialogForm::eventFilter(watched, event);
}

bool TfrmNLPol::btnUlozitClick()
{
    platform::TTable& adr = m_dmNL.taADR;
    if (!adr.Active() || adr.IsEmpty())
        return false;
    // A substance flagged ADRDENY or ADRNO needs confirmation; Cancel rejects the whole dialog and
    // nothing is written.
    if ((adr.FieldByName(u"ADRDENY"_s)->AsBoolean() || adr.FieldByName(u"ADRNO"_s)->AsBoolean()) &&
        !core::AskOkCancel(core::LangText(m_dm.taLang, u"STransportDeny"_s, u"way-bill-new"_s, Language),
                           core::Run().YesCaption, core::Run().NoCaption, QString(), core::TDefaultAnswer::Cancel)) {
        reject();
        return false;
    }
    platform::TTable& item = m_dmNL.taNLPol;
    item.SetIndexName(u"ID"_s);
    // In edit mode the stored row must be found, otherwise nothing is written and the dialog stays
    // open.
    if (!NewItem && !item.FindKey({ItemNoteID, ItemNo}))
        return false;
    // NewItem chooses between appending a row and editing the row FindKey stood on.
    NewItem ? item.Append() : item.Edit();
    try {
        const auto field = [&](const char* name) -> platform::TField& { return *item.FieldByName(QLatin1String(name)); };
        const auto substance = [&](const char* name) { return adr.FieldByName(QLatin1String(name))->AsString().trimmed(); };
        WriteText(field("ID"), ItemNoteID);
        field("POL").SetAsInteger(ItemNo);
        WriteText(field("NAZEV"), edNazev->text().trimmed());
        // P3A, P5, P15A and NR come from the current substance row; the name, UN number,
        // classification code and packing group come from the fields on screen.
        WriteText(field("P3A"), substance("P3A"));
        WriteText(field("P3B"), edKlasKod->text());
        WriteText(field("P4"), edObalSkup->text());
        WriteText(field("P5"), substance("P5"));
        WriteText(field("P15A"), substance("P15A"));
        WriteText(field("CISLO"), edUN->text().trimmed());
        WriteText(field("NR"), substance("NR"));
        WriteText(field("DRUH_OBALU"), edDruhObalu->text().trimmed());
        WriteNumber(field("POCET_KS"), edPocetKusu->FloatValue());
        WriteNumber(field("BRUTTO"), edBrutto->FloatValue());
        WriteNumber(field("HMOTNOST"), edHmotnost->FloatValue());
        WriteNumber(field("OBJEM"), edObjem->FloatValue());
        field("ONLYNAME").SetAsBoolean(cbOnlyName->isChecked());
        item.Post();
    } catch (const TColumnOverflow& overflow) {
        // A value too wide for its column throws TColumnOverflow; the pending append or edit is
        // cancelled and the message names the value that did not fit.
        item.Cancel();
        platform::ShowMessage(platform::formatReportText(
            core::LangText(m_dm.taLang, u"SValueTooLong"_s, u"way-bill-new"_s, Language), {overflow.Value()}));
        return false;
    }
    return true;
}

}  // namespace consignment
