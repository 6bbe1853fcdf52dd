/*
 * Implements the company address book over taAdresy of the records data module. TfrmAdresyFind
 * reads every row into a grid sorted by name and keeps each address number in a hidden fifth
 * column. It opens TfrmAdresyNew for a new or edited company and refills the grid afterwards.
 * ChooseMode decides whether Enter, double-click and OK return the chosen number or edit it.
 * TfrmAdresyNew loads its row on first show, fills the postal code or the town from taPSC when one
 * is empty, and saves through WriteText so overlong values are refused. Both forms open the tables
 * if needed and refresh them when constructed.
 */
#include "consignment/nladresy.h"

#include "consignment/columnfit.h"
#include "consignment/dmnl.h"
#include "consignment/formedge.h"
#include "controls/collation.h"
#include "controls/eedit.h"
#include "core/askokcancel.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

// Language sections for the list form and the one-company form.
const QString kFind = u"way-bill-firm-find"_s;
const QString kNew = u"way-bill-firm-new"_s;
// Indexed together with the edit arrays in LoadAddress and btnSaveClick, so all three must keep
// the same nine entries in the same order.
const QStringList kAddressFields{u"NAZEV"_s, u"ULICE"_s, u"PSC"_s,  u"MESTO"_s, u"TELEFON"_s,
                                 u"FAX"_s,   u"ICO"_s,   u"DIC"_s, u"EMAIL"_s};

// Opens the tables if they are not open yet and always refreshes them, so a new form sees rows
// written elsewhere.
void openTables(TdmNL& dmNL)
{
    if (!dmNL.Opened)
        dmNL.OpenTables();
    dmNL.RefreshTables();
}

// Switches taAdresy to the ID index before seeking. An id of zero or below returns false without a
// search, as with SelectedID's -1 on an empty list. On success taAdresy stays on that row, which
// the callers rely on.
bool findAddress(TdmNL& dmNL, int id)
{
    dmNL.taAdresy.SetIndexName(u"ID"_s);
    return id > 0 && dmNL.taAdresy.FindKey({id});
}

}  // namespace

QString AddressName(TdmNL& dmNL, int id)
{
    return findAddress(dmNL, id) ? dmNL.taAdresy.FieldByName(u"NAZEV"_s)->AsString().trimmed() : QString();
}

// ---- one company ----

TfrmAdresyNew::TfrmAdresyNew(core::Tdm& dm, TdmNL& dmNL, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL)
{
    setObjectName(u"frmAdresyNew"_s);
    setWindowTitle(u"Vytvoření nového zákazníka"_s);
    openTables(m_dmNL);
    auto* layout = new QVBoxLayout(this);
    m_group = CreateComponent<QGroupBox>(u"GroupBox1"_s, this);
    auto* form = new QFormLayout(m_group);
    // Maximum lengths of the edits; the postal code, index 2, also gets the narrow width below.
    const std::pair<controls::TEEdit**, int> edits[] = {{&edNazev, 100}, {&edUlice, 70},  {&edPSC, 6},
                                                        {&edMesto, 70},  {&edTelefon, 20}, {&edFax, 20},
                                                        {&edICO, 20},    {&edDIC, 20},    {&edEmail, 40}};
    const char* names[] = {"edNazev", "edUlice", "edPSC", "edMesto", "edTelefon", "edFax", "edICO", "edDIC", "edEmail"};
    for (size_t i = 0; i < std::size(edits); ++i) {
        auto* e = CreateComponent<controls::TEEdit>(QLatin1String(names[i]), m_group);
        e->SetMaxLength(edits[i].second);
        e->setMinimumWidth(i == 2 ? 80 : 320);
        *edits[i].first = e;
        // names[i] + 2 drops the "ed" prefix, so edNazev gets the label lblNazev.
        auto* label = CreateComponent<QLabel>(u"lbl"_s + QLatin1String(names[i] + 2), m_group);
        label->setBuddy(e);
        form->addRow(label, e);
        m_labels << label;
    }
    layout->addWidget(m_group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = CreateComponent<QPushButton>(u"btnSave"_s, this);
    btnBack = CreateComponent<QPushButton>(u"btnBack"_s, this);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnBack);
    layout->addLayout(buttons);
    // Leaving the postal code or the town may fill in the other field; errors are shown through
    // RunGuarded.
    connect(edPSC, &controls::TEEdit::OnExit, this, [this] { RunGuarded([this] { edPSCExit(); }); });
    connect(edMesto, &controls::TEEdit::OnExit, this, [this] { RunGuarded([this] { edMestoExit(); }); });
    // The dialog closes only when the save returns true; a refused value or a vanished row keeps
    // it open.
    connect(btnSave, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (btnSaveClick())
                accept();
        });
    });
    connect(btnBack, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmAdresyNew::text(const QString& key, const QString& section) const
{
    // An empty section means the form's own; a few messages come from the way-bill-new section
    // instead.
    return core::LangText(m_dm.taLang, key, section.isEmpty() ? kNew : section, Language);
}

void TfrmAdresyNew::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitle"_s));
    m_group->setTitle(text(u"SFirm"_s));
    btnSave->setText(text(u"SSave"_s));
    btnBack->setText(text(u"SClose"_s));
    // Keys follow the order in which m_labels was filled in the constructor, from name to e-mail.
    const char* keys[] = {"SName", "SStreet", "SPostCode", "SPlace", "SPhone", "SFax", "SICO", "SDIC", "SEmail"};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(text(QLatin1String(keys[i])));
}

void TfrmAdresyNew::showEvent(QShowEvent* event)
{
    platform::TDialogForm::showEvent(event);
    // Loading waits for the first show, so the caller can set EditAddress and AddressID between
    // construction and exec.
    if (!m_loaded)
        LoadAddress();
}

void TfrmAdresyNew::LoadAddress()
{
    m_loaded = true;
    // New mode leaves every field empty.
    if (!EditAddress)
        return;
    // The row is gone, for example deleted from another form: warn, then disable every edit and
    // Save, leaving only Back.
    if (!findAddress(m_dmNL, AddressID)) {
        platform::ShowMessage(text(u"SFindWarning"_s, u"way-bill-new"_s));
        for (QWidget* w : m_group->findChildren<controls::TEEdit*>())
            w->setEnabled(false);
        btnSave->setEnabled(false);
        btnBack->setFocus();
        return;
    }
    const controls::TEEdit* edits[] = {edNazev, edUlice, edPSC, edMesto, edTelefon, edFax, edICO, edDIC, edEmail};
    for (int i = 0; i < kAddressFields.size(); ++i)
        const_cast<controls::TEEdit*>(edits[i])->setText(
            m_dmNL.taAdresy.FieldByName(kAddressFields[i])->AsString().trimmed());
    edNazev->setFocus();
}

void TfrmAdresyNew::edPSCExit()
{
    // Fills the town only when the town is empty and a code was typed, so a town the user entered
    // is never overwritten.
    if (!edMesto->text().trimmed().isEmpty() || edPSC->text().trimmed().isEmpty())
        return;
    m_dmNL.taPSC.SetIndexName(u"PSC"_s);
    if (m_dmNL.taPSC.FindKey({edPSC->text().trimmed()}))
        edMesto->setText(m_dmNL.taPSC.FieldByName(u"MESTO"_s)->AsString().trimmed());
}

void TfrmAdresyNew::edMestoExit()
{
    if (!edPSC->text().trimmed().isEmpty() || edMesto->text().trimmed().isEmpty())
        return;
    // Mirror of edPSCExit: the code is looked up by town through taPSC's MESTO index, and only
    // when the code is empty.
    m_dmNL.taPSC.SetIndexName(u"MESTO"_s);
    if (m_dmNL.taPSC.FindKey({edMesto->text().trimmed()}))
        edPSC->setText(m_dmNL.taPSC.FieldByName(u"PSC"_s)->AsString().trimmed());
}

int TfrmAdresyNew::nextAddressNumber()
{
    // Deleted rows count too: notes may still name a deleted company, and a new one must not take
    // its number and appear in those notes.
    const auto table = m_dmNL.taAdresy.handle();
    // Scans rows 1 to recordCount of the raw table through handle(), not through the cursor. For
    // example, IDs 3, 9 and 7 give 10, and an empty table gives 1.
    const int id = table->fieldIndex(u"ID");
    int last = 0;
    for (int r = 1; r <= table->recordCount(); ++r)
        last = std::max(last, table->value(r, id).toInt());
    return last + 1;
}

bool TfrmAdresyNew::btnSaveClick()
{
    platform::TTable& addresses = m_dmNL.taAdresy;
    // Edit mode needs the row to still exist; findAddress also positions taAdresy on it for Edit.
    if (EditAddress && !findAddress(m_dmNL, AddressID))
        return false;
    const int newNumber = NewAddress ? nextAddressNumber() : AddressID;
    NewAddress ? addresses.Append() : addresses.Edit();
    try {
        const controls::TEEdit* edits[] = {edNazev, edUlice, edPSC, edMesto, edTelefon, edFax, edICO, edDIC, edEmail};
        for (int i = 0; i < kAddressFields.size(); ++i)
            WriteText(*addresses.FieldByName(kAddressFields[i]), edits[i]->text().trimmed());
        addresses.FieldByName(u"ID"_s)->SetAsInteger(newNumber);
        addresses.Post();
    } catch (const TColumnOverflow& overflow) {
        addresses.Cancel();
        platform::ShowMessage(
            platform::formatReportText(text(u"SValueTooLong"_s, u"way-bill-new"_s), {overflow.Value()}));
        return false;
    }
    // Carries the saved number back to the list form, which selects it after refilling.
    AddressID = newNumber;
    return true;
}

// ---- the list ----

TfrmAdresyFind::TfrmAdresyFind(core::Tdm& dm, TdmNL& dmNL, QWidget* parent, std::function<qint64()> clock)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_clock(std::move(clock))
{
    setObjectName(u"frmAdresyFind"_s);
    setWindowTitle(u"Najít firmu"_s);
    // Without an injected clock, a QElapsedTimer started here counts milliseconds; a caller can
    // pass its own clock instead.
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
    // Starting 1000 ms in the past makes the first keystroke begin a new search text, since the
    // gap is at least 500.
    m_lastKey = m_clock() - 1000;
    openTables(m_dmNL);
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = CreateComponent<QTableWidget>(u"DBGrid1"_s, this);
    DBGrid1->setColumnCount(5);
    // Column 4 holds the address number; selectID and SelectedID read it.
    DBGrid1->hideColumn(4);
    for (const auto& [column, width] : {std::pair{0, 250}, {1, 200}, {2, 70}, {3, 200}})
        DBGrid1->setColumnWidth(column, width);
    DBGrid1->setMinimumSize(760, 360);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The filter catches Enter and typed characters before the grid handles them.
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    btnNew = CreateComponent<QPushButton>(u"btnNew"_s, this);
    btnEdit = CreateComponent<QPushButton>(u"btnEdit"_s, this);
    btnDelete = CreateComponent<QPushButton>(u"btnDelete"_s, this);
    btnOK = CreateComponent<QPushButton>(u"btnOK"_s, this);
    btnBack = CreateComponent<QPushButton>(u"btnBack"_s, this);
    for (QPushButton* b : {btnNew, btnEdit, btnDelete, btnOK, btnBack}) {
        // No button is auto-default, so Enter in the dialog does not press one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The stretch goes in before OK, separating New, Edit and Delete from OK and Back.
    buttons->insertStretch(3);
    layout->addLayout(buttons);
    connect(btnNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNewClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnEditClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDeleteClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnBack, &QPushButton::clicked, this, &QDialog::reject);
    // Double-click picks the row in choose mode and edits it otherwise, the same as Enter.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { ChooseMode ? btnOKClick() : btnEditClick(); });
}

QString TfrmAdresyFind::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kFind, Language);
}

void TfrmAdresyFind::SetLanguage(const QString& language)
{
    Language = language;
    setWindowTitle(text(u"STitle"_s));
    DBGrid1->setHorizontalHeaderLabels(
        {text(u"SName"_s), text(u"SStreet"_s), text(u"SPostCode"_s), text(u"SPlace"_s), QString()});
    const std::pair<QPushButton*, const char*> buttons[] = {
        {btnOK, "SOK"}, {btnBack, "SClose"}, {btnNew, "SNew"}, {btnEdit, "SEdit"}, {btnDelete, "SDelete"}};
    for (const auto& [b, key] : buttons) {
        b->setText(text(QLatin1String(key)));
        b->setToolTip(text(QLatin1String(key) + u"Hint"_s));
    }
}

void TfrmAdresyFind::showEvent(QShowEvent* event)
{
    platform::TDialogForm::showEvent(event);
    // Refilled on every show, so changes made while the list was hidden appear.
    FillGrid();
}

void TfrmAdresyFind::FillGrid()
{
    struct Row {
        QStringList cells;
        int id;
    };
    std::vector<Row> rows;
    platform::TTable& addresses = m_dmNL.taAdresy;
    // Rows are copied out because the grid is not bound to the table; the sort below makes the
    // table's index order irrelevant.
    for (addresses.First(); !addresses.Eof(); addresses.Next())
        rows.push_back({{addresses.FieldByName(u"NAZEV"_s)->AsString().trimmed(),
                         addresses.FieldByName(u"ULICE"_s)->AsString().trimmed(),
                         addresses.FieldByName(u"PSC"_s)->AsString().trimmed(),
                         addresses.FieldByName(u"MESTO"_s)->AsString().trimmed()},
                        addresses.FieldByName(u"ID"_s)->AsInteger()});
    // compareTexts orders the names case-insensitively, and stable_sort keeps companies with equal
    // names in table order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return controls::compareTexts(a.cells[0], b.cells[0], Qt::CaseInsensitive) < 0;
    });
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < 4; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(rows[r].cells[c]));
        DBGrid1->setItem(r, 4, new QTableWidgetItem(QString::number(rows[r].id)));
    }
    // Reselects AddressID, which btnNewClick and btnEditClick set to the saved number.
    selectID(AddressID);
}

void TfrmAdresyFind::selectID(int id)
{
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (DBGrid1->item(r, 4)->text().toInt() == id) {
            DBGrid1->setCurrentCell(r, 0);
            return;
        }
    // With no match, the current row is kept, or the first row is taken when none is current.
    if (DBGrid1->rowCount() > 0 && DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, 0);
}

int TfrmAdresyFind::SelectedID() const
{
    const int row = DBGrid1->currentRow();
    return row < 0 || row >= DBGrid1->rowCount() ? -1 : DBGrid1->item(row, 4)->text().toInt();
}

void TfrmAdresyFind::TypeKey(QChar c)
{
    const qint64 now = m_clock();
    // Keys less than 500 ms apart extend the search text. For example, 'A' at 0 ms and 'B' at 300
    // ms search "AB", and 'C' at 900 ms searches "C".
    m_typed = now - m_lastKey < 500 ? m_typed + c : QString(c);
    m_lastKey = now;
    // The first company at or after the typed text in the list's order.
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (controls::compareTexts(DBGrid1->item(r, 0)->text(), m_typed, Qt::CaseInsensitive) >= 0) {
            DBGrid1->setCurrentCell(r, 0);
            return;
        }
    // Every name sorts before the typed text, so the last row is selected.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, 0);
}

bool TfrmAdresyFind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ChooseMode ? btnOKClick() : btnEditClick();
            return true;
        }
        // Only a single printable character above space feeds the type-ahead; space and control
        // keys go on to the grid.
        if (key->text().size() == 1 && key->text().at(0) > QLatin1Char(' ')) {
            TypeKey(key->text().at(0));
            return true;
        }
    }
    return platform::TDialogForm::eventFilter(watched, event);
}

void TfrmAdresyFind::btnOKClick()
{
    // Outside choose mode OK just closes the list and leaves AddressID unchanged.
    if (!ChooseMode) {
        accept();
        return;
    }
    // On an empty list there is nothing to choose, so the dialog stays open.
    if (SelectedID() < 0)
        return;
    AddressID = SelectedID();
    accept();
}

void TfrmAdresyFind::btnNewClick()
{
    TfrmAdresyNew form(m_dm, m_dmNL, this);
    form.SetLanguage(Language);
    form.NewAddress = true;
    if (form.exec() == QDialog::Accepted)
        AddressID = form.AddressID;
    FillGrid();
}

void TfrmAdresyFind::btnEditClick()
{
    TfrmAdresyNew form(m_dm, m_dmNL, this);
    form.SetLanguage(Language);
    form.EditAddress = true;
    // -1 from an empty list makes LoadAddress warn and leave the form read-only.
    form.AddressID = SelectedID();
    if (form.exec() == QDialog::Accepted)
        AddressID = form.AddressID;
    FillGrid();
}

void TfrmAdresyFind::btnDeleteClick()
{
    const int id = SelectedID();
    // findAddress both checks the selection and positions taAdresy for Delete.
    if (!findAddress(m_dmNL, id))
        return;
    const QString name = m_dmNL.taAdresy.FieldByName(u"NAZEV"_s)->AsString().trimmed();
    // The default answer is Cancel, so an accidental Enter does not delete.
    if (!core::AskOkCancel(platform::formatReportText(text(u"SDeleteConf"_s), {name}), core::Run().YesCaption,
                           core::Run().NoCaption, QString(), core::TDefaultAnswer::Cancel))
        return;
    m_dmNL.taAdresy.Delete();
    FillGrid();
}

}  // namespace consignment
