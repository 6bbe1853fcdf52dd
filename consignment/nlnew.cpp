/*
 * Builds and runs the consignment-note editor dialog. The constructor opens and refreshes the
 * TdmNL tables and creates every widget, so SetLanguage can be called only after it, since it
 * captions those widgets. When the dialog is first shown, a stored note's header is loaded from
 * taNLSeznam and its goods are loaded from taNLPol into DBGrid1. Every item action, print and PDF
 * first saves the header through SaveHeader and writeHeader, then opens a child dialog or report
 * and reloads the grid. IsNew, IsStored and NoteID change together only after a successful write.
 */
#include "consignment/nlnew.h"

#include "consignment/columnfit.h"
#include "consignment/formedge.h"
#include "consignment/nladresy.h"
#include "consignment/nlnewpol.h"
#include "consignment/nltisk.h"
#include "consignment/nlzapisy.h"
#include "consignment/notenumbers.h"
#include "consignment/podlimit.h"
#include "consignment/qrcmr.h"
#include "consignment/qrcmr2012.h"
#include "consignment/savereportaspdf.h"
#include "controls/eedit.h"
#include "controls/priceedit.h"
#include "core/askokcancel.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

// Default language-table section; text() uses it when no section is given.
const QString kSection = u"way-bill-new"_s;
// Column names in TParty order, so kPartyFields[p] is the column of Parties[p].
const QStringList kPartyFields{u"ODESILATEL"_s, u"PRIJEMCE"_s,  u"NAKLADKA"_s,
                               u"VYKLADKA"_s,   u"DOPRAVCE1"_s, u"DOPRAVCE2"_s};
// Vehicle, semi-trailer and trailer plates of carrier 1, then carrier 2, matching the edPlates
// index carrier * 3 + k.
const QStringList kPlateFields{u"D1_SPZ_TV"_s, u"D1_SPZ_N"_s, u"D1_SPZ_P"_s,
                               u"D2_SPZ_TV"_s, u"D2_SPZ_N"_s, u"D2_SPZ_P"_s};
// Payload columns in the same order as the plates, matching edPayloads.
const QStringList kPayloadFields{u"D1_UHTV"_s, u"D1_UHN"_s, u"D1_UHP"_s, u"D2_UHTV"_s, u"D2_UHN"_s, u"D2_UHP"_s};
// Goods grid columns in display order; cColumns (8) is the column count and must equal the size of
// the widths, headers and cells arrays.
enum Column { cPol, cName, cClass, cCode, cGroup, cUN, cPackaging, cCount, cColumns };

}  // namespace

TfrmNLNew::TfrmNLNew(core::Tdm& dm, TdmNL& dmNL, TNoteTablesSource::TEnvironmentTest environmentTest,
                     QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_source(dmNL, std::move(environmentTest))
{
    setObjectName(u"frmNLNew"_s);
    // Tables are opened only when closed, but are refreshed on every construction.
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    m_dmNL.RefreshTables();
    createComponents();
}

TfrmNLNew::~TfrmNLNew() = default;

void TfrmNLNew::createComponents()
{
    setWindowTitle(u"Nákladní list"_s);
    auto* layout = new QVBoxLayout(this);
    m_header = CreateComponent<QGroupBox>(u"GroupBox1"_s, this);
    auto* header = new QGridLayout(m_header);
    m_numberLabel = CreateComponent<QLabel>(u"lblNakladniList"_s, m_header);
    edNakladniList = CreateComponent<controls::TEEdit>(u"edNakladniList"_s, m_header);
    // The number is limited to 20 characters.
    edNakladniList->SetMaxLength(20);
    m_numberLabel->setBuddy(edNakladniList);
    header->addWidget(m_numberLabel, 0, 0);
    header->addWidget(edNakladniList, 0, 1);
    // On leaving the number field, a refused new number is cleared; the bool result is not used
    // here.
    connect(edNakladniList, &controls::TEEdit::OnExit, this, [this] { RunGuarded([this] { edNakladniListExit(); }); });

    // Creates one party row: caption, read-only name field, then a "+" button (new address) and a
    // "…" button (find address) in columns 2 and 3.
    const auto partyRow = [this](QWidget* parent, QGridLayout* grid, int row, int party) {
        // Entries are indexed by TParty; names[party] + 2 skips "ed", so party 0 gives the label
        // "lblOdesilatel".
        static const char* names[] = {"edOdesilatel", "edPrijemce", "edNakladka", "edVykladka", "edDopravce1", "edDopravce2"};
        auto* label = CreateComponent<QLabel>(u"lbl"_s + QLatin1String(names[party] + 2), parent);
        auto* edit = CreateComponent<QLineEdit>(QLatin1String(names[party]), parent);
        // The company comes from the address book only.
        edit->setReadOnly(true);
        // Disabled as well as read-only, so the name field takes no focus or input at all.
        edit->setEnabled(false);
        edit->setMinimumWidth(320);
        edParties[size_t(party)] = edit;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        for (int kind = 0; kind < 2; ++kind) {
            // Named SpeedButton<kind+1>_<party+1>, e.g. kind 0, party 2 gives "SpeedButton1_3";
            // SetLanguage picks the tooltip from the "SpeedButton1" prefix.
            auto* b = CreateComponent<QToolButton>(u"SpeedButton%1_%2"_s.arg(kind + 1).arg(party + 1), parent);
            b->setText(kind == 0 ? u"+"_s : u"…"_s);
            platform::SetTag(b, party + 1);
            connect(b, &QToolButton::clicked, this,
                    [this, kind, party] {
                        // kind 0 opens a new address and kind 1 searches existing addresses.
                        RunGuarded([&] { kind == 0 ? SpeedButton1Click(party) : SpeedButton2Click(party); });
                    });
            grid->addWidget(b, row, 2 + kind);
            m_partyButtons << b;
        }
        m_partyLabels << label;
    };
    // Header rows 1 to 4 hold the four non-carrier parties; row 0 holds the note number.
    for (int party = Consignor; party <= Unloading; ++party)
        partyRow(m_header, header, party + 1, party);
    layout->addWidget(m_header);

    PageControl1 = CreateComponent<QTabWidget>(u"PageControl1"_s, this);
    // Tabs 0 and 1 are the carriers and tab 2 is the documents page; SetLanguage captions the tabs
    // by these indexes.
    for (int carrier = 0; carrier < 2; ++carrier) {
        QWidget* page = createCarrierPage(carrier);
        auto* grid = static_cast<QGridLayout*>(page->layout());
        // The carrier's party row goes into row 0 of its page, which createCarrierPage leaves
        // free.
        partyRow(page, grid, 0, Carrier1 + carrier);
        PageControl1->addTab(page, QString());
    }
    auto* documents = CreateComponent<QWidget>(u"TabSheet3"_s, PageControl1);
    auto* docs = new QGridLayout(documents);
    edPokyny = CreateComponent<controls::TEEdit>(u"edPokyny"_s, documents);
    edPokyny->SetMaxLength(50);
    edDalsiDokl = CreateComponent<QPlainTextEdit>(u"edDalsiDokl"_s, documents);
    edPoznamky = CreateComponent<QPlainTextEdit>(u"edPoznamky"_s, documents);
    const std::pair<const char*, QWidget*> documentRows[] = {
        {"lblPokyny", edPokyny}, {"lblDalsiDokl", edDalsiDokl}, {"lblPoznamky", edPoznamky}};
    int row = 0;
    // Labels are appended in the same order as the keys in SetLanguage's documents array.
    for (const auto& [name, widget] : documentRows) {
        auto* label = CreateComponent<QLabel>(QLatin1String(name), documents);
        label->setBuddy(widget);
        docs->addWidget(label, row, 0, Qt::AlignTop);
        docs->addWidget(widget, row++, 1);
        m_documentLabels << label;
    }
    PageControl1->addTab(documents, QString());
    layout->addWidget(PageControl1);

    m_goods = CreateComponent<QGroupBox>(u"GroupBox2"_s, this);
    auto* goods = new QVBoxLayout(m_goods);
    DBGrid1 = CreateComponent<QTableWidget>(u"DBGrid1"_s, m_goods);
    DBGrid1->setColumnCount(cColumns);
    // One width per Column value, in Column order.
    const int widths[] = {40, 330, 50, 60, 60, 50, 100, 60};
    for (int c = 0; c < cColumns; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumHeight(150);
    // A double-click edits the row, just like BitBtn2.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
    goods->addWidget(DBGrid1);
    auto* itemButtons = new QHBoxLayout;
    const auto button = [this](const QString& name, QWidget* parent, QHBoxLayout* row) {
        auto* b = CreateComponent<QPushButton>(name, parent);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    BitBtn1 = button(u"BitBtn1"_s, m_goods, itemButtons);
    BitBtn2 = button(u"BitBtn2"_s, m_goods, itemButtons);
    BitBtn3 = button(u"BitBtn3"_s, m_goods, itemButtons);
    btZapisy = button(u"btZapisy"_s, m_goods, itemButtons);
    itemButtons->addStretch();
    goods->addLayout(itemButtons);
    layout->addWidget(m_goods, 1);

    auto* commands = new QHBoxLayout;
    // Adds a main button, then its drop-down arrow; the arrow's menu runs the national (false) or
    // CMR (true) form.
    const auto withMenu = [&](const QString& name, const QString& arrow,
                              const std::function<void(bool)>& run) -> QPushButton* {
        QPushButton* b = button(name, this, commands);
        commands->addWidget(createMenuButton(arrow, run));
        commands->addSpacing(6);
        return b;
    };
    // The arrow buttons are created in the order print, preview, Word, PDF, and createMenuButton
    // uses that order to pick its menu texts.
    BitBtn6 = withMenu(u"BitBtn6"_s, u"sbPrint"_s, [this](bool cmr) { PrintNote(cmr, false); });
    BitBtn7 = withMenu(u"BitBtn7"_s, u"sbPreview"_s, [this](bool cmr) { PrintNote(cmr, true); });
    // The Word arrow gets an empty action; its menu button is disabled below.
    btnWord = withMenu(u"btnWord"_s, u"sbWord"_s, {});
    btnPDF = withMenu(u"btnPDF"_s, u"sbPDF"_s, [this](bool cmr) { PdfExport(cmr); });
    btnWord->setText(u"Word"_s);
    btnPDF->setText(u"PDF"_s);
    platform::SetTag(BitBtn7, 1);
    btnPodlimit = button(u"btnPodlimit"_s, this, commands);
    BitBtn8 = button(u"BitBtn8"_s, this, commands);
    commands->addStretch();
    BitBtn5 = button(u"BitBtn5"_s, this, commands);
    BitBtn4 = button(u"BitBtn4"_s, this, commands);
    layout->addLayout(commands);
    // The Word export and the mixed-loading check are not part of this program yet.
    btnWord->setEnabled(false);
    // Index 2 is the Word arrow, the third createMenuButton call.
    m_menuButtons[2]->setEnabled(false);
    BitBtn8->setEnabled(false);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn3Click(); }); });
    connect(btZapisy, &QPushButton::clicked, this, [this] { RunGuarded([this] { btZapisyClick(); }); });
    // The main print, preview and PDF buttons always produce the national note; the CMR form is
    // reached only through the arrow menus.
    connect(BitBtn6, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintNote(false, false); }); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintNote(false, true); }); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { RunGuarded([this] { PdfExport(false); }); });
    connect(btnPodlimit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPodlimitClick(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn5Click(); }); });
    // Back closes without saving, and the dialog result is Rejected.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfrmNLNew::createCarrierPage(int carrier)
{
    // Grid layout: row 0 is left for the party row, row 1 holds column captions, row 2 plates and
    // row 3 payloads, with columns 1 to 3 for vehicle, semi-trailer and trailer.
    auto* page = CreateComponent<QWidget>(u"TabSheet%1"_s.arg(carrier + 1), PageControl1);
    auto* grid = new QGridLayout(page);
    const auto label = [&](const QString& name, int row, int column) {
        auto* l = CreateComponent<QLabel>(name + QString::number(carrier + 1), page);
        grid->addWidget(l, row, column);
        m_carrierLabels << l;
    };
    // Labels are appended five per carrier in this order, which SetLanguage's carrier array
    // repeats with i % 5.
    label(u"lblCar"_s, 1, 1);
    label(u"lblTrailer"_s, 1, 2);
    label(u"lblPoleTrailer"_s, 1, 3);
    label(u"lblLicplate"_s, 2, 0);
    label(u"lblWeight"_s, 3, 0);
    static const char* plates[] = {"edSPZVozidlo", "edSPZNaves", "edSPZPrives"};
    static const char* payloads[] = {"edUHTV", "edUHN", "edUHP"};
    for (int k = 0; k < 3; ++k) {
        auto* plate = CreateComponent<controls::TEEdit>(QLatin1String(plates[k]) + QString::number(carrier + 1), page);
        plate->SetMaxLength(10);
        // Plates are entered in upper case, up to 10 characters.
        plate->SetCharCase(controls::ecUpperCase);
        auto* payload =
            CreateComponent<controls::TPriceEdit>(QLatin1String(payloads[k]) + QString::number(carrier + 1), page);
        payload->SetMaxLength(10);
        // Payloads allow up to two decimals.
        payload->SetMaxDes(2);
        // Carrier 1 fills slots 0 to 2 and carrier 2 fills slots 3 to 5, e.g. carrier 1, trailer
        // (k 2) goes to slot 5.
        edPlates[size_t(carrier * 3 + k)] = plate;
        edPayloads[size_t(carrier * 3 + k)] = payload;
        grid->addWidget(plate, 2, k + 1);
        grid->addWidget(payload, 3, k + 1);
    }
    return page;
}

QToolButton* TfrmNLNew::createMenuButton(const QString& name, const std::function<void(bool cmr)>& run)
{
    auto* arrow = CreateComponent<QToolButton>(name, this);
    arrow->setArrowType(Qt::DownArrow);
    arrow->setFixedWidth(18);
    // The arrow's position in m_menuButtons, taken before it is appended, selects its row of menu
    // keys.
    const int kind = int(m_menuButtons.size());
    connect(arrow, &QToolButton::clicked, this, [this, arrow, run, kind] {
        static const char* keys[][2] = {
            {"SPrintWB", "SPrintCMR"}, {"SPreviewWB", "SPreviewCMR"}, {"SWordWB", "SWordCMR"}, {"SPDFWB", "SPDFCMR"}};
        // The menu is built each time it opens and lives only while exec runs; it opens at the
        // arrow's lower-right corner.
        QMenu menu(this);
        for (int tag = 0; tag < 2; ++tag) {
            QAction* item = menu.addAction(text(QLatin1String(keys[kind][tag]), u"way-bill"_s));
            // Item 0 runs the national form and item 1 runs the CMR form.
            connect(item, &QAction::triggered, this, [run, tag] { RunGuarded([&] { run(tag == 1); }); });
        }
        menu.exec(arrow->mapToGlobal(QPoint(arrow->width(), arrow->height())));
    });
    m_menuButtons << arrow;
    return arrow;
}

QString TfrmNLNew::text(const QString& key, const QString& section, const QString& lineBreak) const
{
    // An empty section falls back to kSection; menu texts and number messages pass "way-bill"
    // explicitly.
    return core::LangText(m_dm.taLang, key, section.isEmpty() ? kSection : section, Language, lineBreak);
}

void TfrmNLNew::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitle"_s));
    // The nullptr entry is the UN column, whose caption is the fixed text "UN" instead of a
    // lookup.
    const char* headers[] = {"SItem", "SName", "SClass", "SClassCode", "SCaseClass", nullptr, "SCase", "SCount"};
    QStringList captions;
    for (const char* key : headers)
        captions << (key ? text(QLatin1String(key)) : u"UN"_s);
    DBGrid1->setHorizontalHeaderLabels(captions);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {BitBtn1, "SNew"},    {BitBtn2, "SEdit"},  {BitBtn3, "SDelete"},         {BitBtn4, "SClose"},
        {BitBtn5, "SSave"},   {BitBtn6, "SPrint"}, {BitBtn7, "SPreview"},        {btnPodlimit, "SUnderLimit"},
        {BitBtn8, "SComLoad"}, {btZapisy, "SZapisy"}};
    for (const auto& [b, key] : buttons) {
        b->setText(text(QLatin1String(key)));
        b->setToolTip(text(QLatin1String(key) + u"Hint"_s));
    }
    m_numberLabel->setText(text(u"SWayBillNr"_s));
    const char* parties[] = {"SSender", "SRecipient", "SLoadingPlace", "SUnloadingPlace", "SFirmName", "SFirmName"};
    // m_partyLabels holds the four header parties, then carrier 1 and carrier 2; both carriers are
    // captioned SFirmName.
    for (int i = 0; i < m_partyLabels.size(); ++i)
        m_partyLabels[i]->setText(text(QLatin1String(parties[i])));
    const char* carrier[] = {"SCar", "STrailer", "SPoleTrailer", "SLicplate", "SWeight"};
    // i % 5 reuses the five keys for carrier 2, e.g. i 7 is carrier 2's third label and gets
    // SPoleTrailer.
    for (int i = 0; i < m_carrierLabels.size(); ++i)
        m_carrierLabels[i]->setText(text(QLatin1String(carrier[i % 5])));
    const char* documents[] = {"SAccidentInstr", "SOtherDoc", "SDesc"};
    for (int i = 0; i < m_documentLabels.size(); ++i)
        m_documentLabels[i]->setText(text(QLatin1String(documents[i])));
    for (QToolButton* b : m_partyButtons)
        b->setToolTip(text(b->objectName().startsWith(u"SpeedButton1"_s) ? u"SNewAddressHint"_s : u"SFindAddressHint"_s));
    m_header->setTitle(text(u"SWayBillNr"_s));
    m_goods->setTitle(text(u"SListTitle"_s));
    PageControl1->setTabText(0, text(u"STransporter1"_s));
    PageControl1->setTabText(1, text(u"STransporter2"_s));
    PageControl1->setTabText(2, text(u"SJoinDoc"_s));
    for (controls::TPriceEdit* e : edPayloads)
        e->setTooWideMessage(text(u"SValueTooLong"_s));
}

void TfrmNLNew::ClearItemQuery()
{
    // Only a new note's grid is emptied; a stored note's goods stay listed.
    if (IsNew)
        DBGrid1->setRowCount(0);
}

// Rebuilds the goods grid from taNLPol and reselects the row whose POL was selected before, or
// else the first row.
void TfrmNLNew::OpenItemQuery(const QString& noteNumber)
{
    const int selected = SelectedItem();
    DBGrid1->setRowCount(0);
    platform::TTable& items = m_dmNL.taNLPol;
    items.SetIndexName(u"ID"_s);
    const QString id = noteNumber.trimmed();
    // With a blank number, the grid stays empty and no lookup is made.
    if (id.isEmpty())
        return;
    // Moves to the first row at or after the note's key, then reads while ID still matches; this
    // relies on the ID index keeping one note's items together.
    items.FindNearest({id});
    for (; !items.Eof() && items.FieldByName(u"ID"_s)->AsString().trimmed() == id; items.Next()) {
        const auto field = [&](const char* name) { return items.FieldByName(QLatin1String(name))->AsString().trimmed(); };
        const QString entry = field("TEXT");
        // The name column puts the additional entry TEXT before NAZEV, e.g. "A" and "B" give "A
        // B"; a blank TEXT gives NAZEV alone.
        const QString cells[] = {field("POL"), entry.isEmpty() ? field("NAZEV") : entry + u' ' + field("NAZEV"),
                                 field("P3A"), field("P3B"), field("P4"), field("CISLO"), field("DRUH_OBALU"),
                                 field("POCET_KS")};
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        for (int c = 0; c < cColumns; ++c)
            DBGrid1->setItem(row, c, new QTableWidgetItem(cells[c]));
        if (cells[cPol].toInt() == selected)
            DBGrid1->setCurrentCell(row, 0);
    }
    if (DBGrid1->currentRow() < 0 && DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

int TfrmNLNew::SelectedItem() const
{
    const int row = DBGrid1->currentRow();
    // Also returns 0 when the POL text is not a number.
    return row < 0 || row >= DBGrid1->rowCount() ? 0 : DBGrid1->item(row, cPol)->text().toInt();
}

bool TfrmNLNew::findNote(const QString& id)
{
    m_dmNL.taNLSeznam.SetIndexName(u"ID"_s);
    // A blank id returns false without a lookup; on success taNLSeznam is positioned on the note's
    // row.
    return !id.trimmed().isEmpty() && m_dmNL.taNLSeznam.FindKey({id.trimmed()});
}

bool TfrmNLNew::findItem(int pol)
{
    m_dmNL.taNLPol.SetIndexName(u"ID"_s);
    // Looks up note number plus POL; on success taNLPol sits on that item, and callers then read
    // its fields or edit or delete it.
    return pol > 0 && m_dmNL.taNLPol.FindKey({NoteID.trimmed(), pol});
}

void TfrmNLNew::showEvent(QShowEvent* event)
{
    platform::TDialogForm::showEvent(event);
    // Once: a later activation (back from the address book) keeps what the user chose meanwhile.
    if (!m_loaded)
        LoadNote();
    edNakladniList->setFocus();
}

void TfrmNLNew::LoadNote()
{
    // Set even for a new note, so later activations never reload.
    m_loaded = true;
    if (!IsStored)
        return;
    // The number of a stored note stays: its items are stored under it.
    edNakladniList->setReadOnly(true);
    edNakladniList->setText(NoteID.trimmed());
    // If the stored note is not found, the fields stay empty but the goods are still listed.
    if (findNote(NoteID)) {
        platform::TTable& note = m_dmNL.taNLSeznam;
        const auto field = [&](const QString& name) { return note.FieldByName(name); };
        // The address ids are collected while the note row is current; names are set only after
        // every field has been read.
        std::array<int, PartyCount> parties{};
        for (int p = 0; p < PartyCount; ++p)
            parties[size_t(p)] = field(kPartyFields[p])->AsInteger();
        for (int k = 0; k < 6; ++k) {
            edPlates[size_t(k)]->setText(field(kPlateFields[k])->AsString().trimmed());
            edPayloads[size_t(k)]->SetFloatValue(field(kPayloadFields[k])->AsFloat());
        }
        edPokyny->setText(field(u"POKYNY_PPN"_s)->AsString().trimmed());
        edPoznamky->setPlainText(field(u"POZNAMKY"_s)->AsString());
        edDalsiDokl->setPlainText(field(u"DOKLADY1"_s)->AsString());
        for (int p = 0; p < PartyCount; ++p)
            SetParty(p, parties[size_t(p)]);
    }
    OpenItemQuery(NoteID);
}

void TfrmNLNew::SetParty(int party, int addressId)
{
    Parties[size_t(party)] = addressId;
    edParties[size_t(party)]->setText(AddressName(m_dmNL, addressId));
}

bool TfrmNLNew::numberRefused(const QString& number)
{
    // A free number passes silently; any other use shows one message and refuses the number.
    const TNoteNumberUse use = NoteNumberUse(m_dmNL.qrTemp, number);
    if (use == TNoteNumberUse::Free)
        return false;
    const QString key = use == TNoteNumberUse::Live       ? u"SWayBillExists"_s
                        : use == TNoteNumberUse::Archived ? u"SWayBillArchived"_s
                                                          : u"SWayBillItemsExist"_s;
    platform::ShowMessage(text(key, u"way-bill"_s, u"\r\n"_s));
    return true;
}

bool TfrmNLNew::edNakladniListExit()
{
    const QString number = edNakladniList->text().trimmed();
    // Stored notes, blank numbers and free numbers are accepted as they are; only a refused new
    // number is cleared and focused again.
    if (!IsNew || number.isEmpty() || !numberRefused(number))
        return true;
    edNakladniList->clear();
    edNakladniList->setFocus();
    return false;
}

void TfrmNLNew::writeHeader(bool append)
{
    platform::TTable& note = m_dmNL.taNLSeznam;
    // Append inserts a new note; Edit changes the current row, so for a stored note findNote must
    // have positioned taNLSeznam first.
    append ? note.Append() : note.Edit();
    try {
        const auto field = [&](const QString& name) -> platform::TField& { return *note.FieldByName(name); };
        WriteText(field(u"ID"_s), edNakladniList->text().trimmed());
        for (int p = 0; p < PartyCount; ++p)
            Parties[size_t(p)] > 0 ? field(kPartyFields[p]).SetAsInteger(Parties[size_t(p)]) : field(kPartyFields[p]).Clear();
        for (int k = 0; k < 6; ++k) {
            WriteText(field(kPlateFields[k]), edPlates[size_t(k)]->text().trimmed());
            WriteNumber(field(kPayloadFields[k]), edPayloads[size_t(k)]->FloatValue());
        }
        WriteText(field(u"POKYNY_PPN"_s), edPokyny->text().trimmed());
        // Remarks and documents are multi-line and are stored untrimmed.
        field(u"POZNAMKY"_s).SetAsString(edPoznamky->toPlainText());
        field(u"DOKLADY1"_s).SetAsString(edDalsiDokl->toPlainText());
        note.Post();
    } catch (...) {
        // Nothing of the refused header reaches the table; a stored note keeps its stored values.
        note.Cancel();
        throw;
    }
}

bool TfrmNLNew::SaveHeader()
{
    const QString number = edNakladniList->text().trimmed();
    if (number.isEmpty()) {
        platform::ShowMessage(text(u"SAddMessage"_s));
        edNakladniList->setFocus();
        return false;
    }
    // Only a note not yet stored asks for confirmation; a stored note is saved without asking.
    if (!IsStored && !core::AskOkCancel(text(u"SSaveConf"_s, {}, u"\r\n"_s), core::Run().YesCaption, core::Run().NoCaption, QString()))
        return false;
    if (IsNew && numberRefused(number)) {
        edNakladniList->setFocus();
        return false;
    }
    // A stored note whose row cannot be found is not saved, and no message is shown.
    if (!IsNew && !findNote(NoteID))
        return false;
    try {
        writeHeader(IsNew);
    } catch (const TColumnOverflow& overflow) {
        // The message shows the value that did not fit its column.
        platform::ShowMessage(platform::formatReportText(text(u"SValueTooLong"_s), {overflow.Value()}));
        return false;
    }
    // After the first save the note counts as stored, so a later save edits the row found by
    // findNote(NoteID) instead of appending again; e.g. new "123" becomes NoteID "123".
    if (IsNew)
        Appended = true;
    IsStored = true;
    IsNew = false;
    NoteID = number;
    edNakladniList->setReadOnly(true);
    return true;
}

// Saves like SaveHeader but without the confirmation question, then closes with Accepted.
void TfrmNLNew::BitBtn5Click()
{
    const QString number = edNakladniList->text().trimmed();
    if (number.isEmpty()) {
        platform::ShowMessage(text(u"SAddMessage"_s));
        edNakladniList->setFocus();
        return;
    }
    if (IsNew && numberRefused(number)) {
        edNakladniList->setFocus();
        return;
    }
    if (!IsNew && !findNote(NoteID))
        return;
    try {
        writeHeader(IsNew);
    } catch (const TColumnOverflow& overflow) {
        platform::ShowMessage(platform::formatReportText(text(u"SValueTooLong"_s), {overflow.Value()}));
        return;
    }
    if (IsNew)
        Appended = true;
    IsStored = true;
    IsNew = false;
    NoteID = number;
    accept();
}

void TfrmNLNew::SpeedButton1Click(int party)
{
    TfrmAdresyNew form(m_dm, m_dmNL, this);
    form.SetLanguage(Language);
    form.NewAddress = true;
    // Only an accepted dialog changes the party, using the new address's id.
    if (form.exec() == QDialog::Accepted)
        SetParty(party, form.AddressID);
}

void TfrmNLNew::SpeedButton2Click(int party)
{
    TfrmAdresyFind form(m_dm, m_dmNL, this);
    form.SetLanguage(Language);
    form.ChooseMode = true;
    // Opens with the party's current address selected; 0 when none is set.
    form.AddressID = Parties[size_t(party)];
    if (form.exec() == QDialog::Accepted)
        SetParty(party, form.AddressID);
}

void TfrmNLNew::BitBtn1Click()
{
    if (edNakladniList->text().trimmed().isEmpty()) {
        platform::ShowMessage(text(u"SAddMessage"_s));
        edNakladniList->setFocus();
        return;
    }
    // The header must be stored before items can be saved under its number.
    if (!SaveHeader())
        return;
    TfrmNLPol form(m_dm, m_dmNL, this);
    form.SetLanguage(Language);
    form.NewItem = true;
    // The new item number is the last row's POL plus one, e.g. a last row with POL 5 gives 6; an
    // empty grid gives 1.
    const int last = DBGrid1->rowCount() > 0 ? DBGrid1->item(DBGrid1->rowCount() - 1, cPol)->text().toInt() : 0;
    form.ItemNo = last + 1;
    form.ItemNoteID = NoteID;
    form.setWindowTitle(platform::formatReportText(text(u"SWayBillItem"_s), {QString::number(form.ItemNo)}));
    form.exec();
    // Reloaded whatever the item dialog's result, so new or changed items appear.
    OpenItemQuery(NoteID);
}

void TfrmNLNew::BitBtn2Click()
{
    const int pol = SelectedItem();
    if (pol == 0 || !findItem(pol))
        return;
    TfrmNLPol form(m_dm, m_dmNL, this);
    form.SetLanguage(Language);
    form.EditItem = true;
    form.ItemNo = pol;
    form.ItemNoteID = NoteID;
    form.setWindowTitle(platform::formatReportText(text(u"SWayBillItem"_s), {QString::number(pol)}));
    // findItem positioned taNLPol on the selected item, so these are that item's values.
    form.ItemUN = m_dmNL.taNLPol.FieldByName(u"CISLO"_s)->AsString().trimmed();
    form.ItemNR = m_dmNL.taNLPol.FieldByName(u"NR"_s)->AsString().trimmed();
    form.PositionOnItem();
    form.exec();
    OpenItemQuery(NoteID);
}

void TfrmNLNew::BitBtn3Click()
{
    const int pol = SelectedItem();
    // Only a stored note's items are deleted.
    if (!IsStored || pol == 0 || !findItem(pol))
        return;
    const QString un = m_dmNL.taNLPol.FieldByName(u"CISLO"_s)->AsString().trimmed();
    // The question names the item's UN number and defaults to Cancel.
    if (!core::AskOkCancel(platform::formatReportText(text(u"SDeleteConf"_s), {un}), core::Run().YesCaption, core::Run().NoCaption,
                           QString(), core::TDefaultAnswer::Cancel))
        return;
    // Deletes the row findItem found, which is the item just confirmed.
    m_dmNL.taNLPol.Delete();
    OpenItemQuery(NoteID);
}

void TfrmNLNew::PrintNote(bool cmr, bool preview)
{
    // The reports read stored data, so the header is saved first; a declined or refused save
    // prints nothing.
    if (!SaveHeader())
        return;
    if (cmr)
        PrintCmrNote(m_source, NoteID, Language, core::LanguageCodes[size_t(core::Run().CmrSecondLanguage)], false, Qt::red,
                     preview);
    else
        PrintNationalNote(m_source, NoteID, preview, Language, false);
    OpenItemQuery(NoteID);
}

void TfrmNLNew::PdfExport(bool cmr)
{
    if (!SaveHeader())
        return;
    // Copied so the report callable keeps the number it was given.
    const QString id = NoteID;
    // The CMR note's PDF keeps the older layout, whose frames suit the converter.
    const TReportBuilder build = [this, id, cmr]() {
        return cmr ? PrintOldCmrNote(m_source, id, Language, false, true)
                   : PrintNationalNote(m_source, id, true, Language, true);
    };
    // Resolves texts with an explicit section, unlike text(), which defaults to kSection.
    const TRouteText routeText = [this](const QString& key, const QString& section) {
        return core::LangText(m_dm.taLang, key, section, Language);
    };
    SaveReportAsPdf(NotePdfRoute(id, cmr, routeText), build, routeText);
    OpenItemQuery(id);
}

void TfrmNLNew::btnPodlimitClick()
{
    TfrmPodlimit form(m_dm, m_dmNL, this);
    form.SetLanguage(Language);
    // Uses the items stored under NoteID as they are; the header is not saved first.
    form.LoadNoteItems(NoteID);
    form.exec();
}

void TfrmNLNew::btZapisyClick()
{
    // Without a selected item there is nothing to write the entry to.
    const int pol = SelectedItem();
    if (pol == 0 || !findItem(pol))
        return;
    platform::TTable& item = m_dmNL.taNLPol;
    TfrmNLZapisy picker(m_dm, this);
    picker.SetLanguage(Language, item.FieldByName(u"TEXT_LANG"_s)->AsString().trimmed());
    picker.SelectEntry(item.FieldByName(u"TEXT_NAD"_s)->AsString().trimmed().toInt());
    // The item is looked up again after the modal picker, so Edit acts on that item's row.
    if (picker.exec() != QDialog::Accepted || !findItem(pol))
        return;
    item.Edit();
    const int number = picker.EntryNumber();
    item.FieldByName(u"TEXT"_s)->SetAsString(picker.EntryText());
    // With no entry chosen (number 0 or less), the number and language are cleared, while TEXT
    // still takes EntryText.
    item.FieldByName(u"TEXT_NAD"_s)->SetAsString(number > 0 ? QString::number(number) : QString());
    item.FieldByName(u"TEXT_LANG"_s)->SetAsString(number > 0 ? picker.EntryLanguage() : QString());
    item.Post();
    OpenItemQuery(NoteID);
}

}  // namespace consignment
