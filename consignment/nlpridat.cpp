/*
 * Adds the substance at the current row of Tdm.taAdr as one item of a consignment note, either a
 * note picked from taNLSeznam or a new note created here from a typed number. SetLanguage fills
 * the combo, whose index 0 stands for a new note and whose other entries are note numbers;
 * cbNLSeznamChange enables the number edit only for that first entry. Button1Click checks the
 * number, writes the note row when needed and appends the item through appendItem with the next
 * item number.
 */
#include "consignment/nlpridat.h"

#include "consignment/dmnl.h"
#include "consignment/notenumbers.h"
#include "controls/acombobox.h"
#include "controls/eedit.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"way-bill"_s;
// The width of NL.ID: a longer number would be stored cut and no longer match its items.
constexpr int kNoteNumberWidth = 20;

}  // namespace

TfrmNLPridat::TfrmNLPridat(core::Tdm& dm, TdmNL& dmNL, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL)
{
    setObjectName(u"frmNLPridat"_s);
    setWindowTitle(u"Přidat do nákladního listu"_s);
    setFixedSize(260, 170);
    GroupBox1 = CreateComponent<QGroupBox>(u"GroupBox1"_s, this);
    GroupBox1->setGeometry(8, 4, 244, 120);
    cbNLSeznam = CreateComponent<controls::TAComboBox>(u"cbNLSeznam"_s, GroupBox1);
    cbNLSeznam->SetStyle(controls::csDropDownList);
    cbNLSeznam->SetDroppedWidth(205);
    cbNLSeznam->setGeometry(12, 24, 220, 24);
    Label1 = CreateComponent<QLabel>(u"Label1"_s, GroupBox1);
    Label1->setText(u"Číslo nákladního listu"_s);
    Label1->setGeometry(12, 56, 220, 18);
    edCisloNL = CreateComponent<controls::TEEdit>(u"edCisloNL"_s, GroupBox1);
    edCisloNL->setMaxLength(kNoteNumberWidth);
    edCisloNL->setGeometry(12, 76, 220, 24);
    Label1->setBuddy(edCisloNL);
    Button1 = CreateComponent<QPushButton>(u"Button1"_s, this);
    Button1->setGeometry(40, 134, 100, 28);
    // Button1 is the default button, so Enter in the number edit adds the item.
    Button1->setDefault(true);
    Button2 = CreateComponent<QPushButton>(u"Button2"_s, this);
    Button2->setGeometry(148, 134, 100, 28);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbNLSeznam, &QComboBox::currentIndexChanged, this, [this] { cbNLSeznamChange(); });

    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    m_dmNL.RefreshTables();
}

TfrmNLPridat::~TfrmNLPridat()
{
    m_dmNL.FlushTables();
    m_dmNL.CloseTables();
}

QString TfrmNLPridat::text(const QString& key, const QString& lineBreak) const
{
    return core::LangText(m_dm.taLang, key, kSection, Language, lineBreak);
}

void TfrmNLPridat::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitle"_s));
    GroupBox1->setTitle(text(u"SWayBillList"_s));
    Label1->setText(text(u"SWayBillNumber"_s));
    Button1->setText(text(u"SAdd"_s));
    Button2->setText(text(u"SBack"_s));

    // Index 0 is the new-note choice, shown as the title in parentheses; the note numbers follow
    // from index 1 in ID order.
    QStringList choices{u"("_s + text(u"STitle"_s) + u")"_s};
    platform::TTable& notes = m_dmNL.taNLSeznam;
    notes.SetIndexName(u"ID"_s);
    for (notes.First(); !notes.Eof(); notes.Next())
        choices << notes.FieldByName(u"ID"_s)->AsString();
    cbNLSeznam->clear();
    cbNLSeznam->addItems(choices);
    cbNLSeznam->SetItemIndex(0);
    // The explicit call makes the edit follow index 0 whether or not the selection change emitted
    // a signal.
    cbNLSeznamChange();
}

void TfrmNLPridat::cbNLSeznamChange()
{
    const bool newNote = cbNLSeznam->ItemIndex() == 0;
    // A number can be typed only for a new note; an existing note is chosen in the list.
    edCisloNL->setEnabled(newNote);
    Label1->setEnabled(newNote);
}

bool TfrmNLPridat::noteExists(const QString& noteNumber)
{
    platform::TTable& notes = m_dmNL.taNLSeznam;
    notes.SetIndexName(u"ID"_s);
    // The lookup runs on the ID index set just above and returns whether a row with exactly that
    // number exists.
    notes.SetKey();
    notes.FieldByName(u"ID"_s)->SetAsString(noteNumber);
    return notes.GotoKey();
}

int TfrmNLPridat::lastItemNumber(const QString& noteNumber)
{
    platform::TQuery& sql = m_dmNL.qrTemp;
    sql.Close();
    // The note number is bound as a parameter of the statement, not written into its text.
    sql.SetSQL(u"select max(POL) from nl_pol where ID=:id"_s);
    sql.ParamByName(u"id"_s).SetAsString(noteNumber);
    sql.Open();
    // A result with no rows counts as 0, so a note whose items are 1, 2 and 5 yields 5 and the new
    // item becomes 6.
    const int last = sql.IsEmpty() ? 0 : sql.Fields(0)->AsInteger();
    sql.Close();
    return last;
}

void TfrmNLPridat::appendItem(const QString& noteNumber, int itemNumber)
{
    // The substance comes from the main data module's taAdr, the row the main window shows, not
    // from the TdmNL list.
    platform::TTable& adr = m_dm.taAdr;
    platform::TTable& items = m_dmNL.taNLPol;
    const auto copy = [&](const QString& field) { return adr.FieldByName(field)->AsString(); };
    items.Append();
    items.FieldByName(u"ID"_s)->SetAsString(noteNumber);
    items.FieldByName(u"POL"_s)->SetAsInteger(itemNumber);
    // The name is read from the column named by the run state's name language, decoded by cm1 and
    // trimmed.
    items.FieldByName(u"NAZEV"_s)->SetAsString(m_dm.cm1.DecodeString(copy(core::Run().NameLanguage)).trimmed());
    items.FieldByName(u"P3A"_s)->SetAsString(copy(u"P3A"_s));
    // Language tags in P3B are expanded in the dialog's language before being stored.
    items.FieldByName(u"P3B"_s)->SetAsString(core::ExpandLangTags(m_dm.taLang, copy(u"P3B"_s), u"main"_s, Language));
    for (const QString& field : {u"P4"_s, u"P5"_s, u"P15A"_s, u"CISLO"_s, u"NR"_s})
        items.FieldByName(field)->SetAsString(copy(field));
    items.Post();
}

void TfrmNLPridat::Button1Click()
{
    QString noteNumber;
    if (cbNLSeznam->ItemIndex() == 0) {
        noteNumber = edCisloNL->text().trimmed();
        // An empty number leaves the dialog open with focus on the edit.
        if (noteNumber.isEmpty()) {
            platform::ShowMessage(text(u"SFillWayListNumber"_s, u"\r\n"_s));
            edCisloNL->setFocus();
            return;
        }
        // A number of an archived note, or one its items still carry, would mix the new items with those.
        const TNoteNumberUse use = NoteNumberUse(m_dmNL.qrTemp, noteNumber);
        if (use != TNoteNumberUse::Free) {
            // Live, Archived and the remaining case each have their own message; the dialog stays
            // open and nothing is written.
            const QString key = use == TNoteNumberUse::Live       ? u"SWayBillExists"_s
                                : use == TNoteNumberUse::Archived ? u"SWayBillArchived"_s
                                                                  : u"SWayBillItemsExist"_s;
            platform::ShowMessage(text(key, u"\r\n"_s));
            edCisloNL->setFocus();
            return;
        }
        platform::TTable& notes = m_dmNL.taNLSeznam;
        // The new note row holds only its number; the item becomes item 1 of it.
        notes.Append();
        notes.FieldByName(u"ID"_s)->SetAsString(noteNumber);
        notes.Post();
        appendItem(noteNumber, 1);
    } else {
        noteNumber = cbNLSeznam->currentText();
        // The number taken from the list is checked again, since the combo was filled when
        // SetLanguage ran.
        if (!noteExists(noteNumber)) {
            platform::ShowMessage(text(u"SWayBillNotExists"_s));
            cbNLSeznam->setFocus();
            return;
        }
        // The new item takes the next number after the note's highest, e.g. 4 after items 1 to 3.
        appendItem(noteNumber, lastItemNumber(noteNumber) + 1);
    }
    platform::ShowMessage(
        platform::formatReportText(text(u"SAdded"_s), {m_dm.taAdr.FieldByName(u"CISLO"_s)->AsString(), noteNumber}));
    accept();
}

}  // namespace consignment
