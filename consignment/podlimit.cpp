/*
 * Totals the points of dangerous goods against a limit of 1000 for the regulation set in use.
 * Goods are added from the substance picker, by UN search or from a note's items. AddItem stores
 * each one in taPodlItem under a single taPodl calculation row, created on the first add, and
 * mirrors it as a grGoods row. Hidden grid columns keep the transport category and the item
 * number, which CalculatePoints and btnDeleteClick read back. Each change of quantity, unit or
 * rows calls UpdateSummary. SetLanguage must run before any text appears, because the language
 * starts empty.
 */
#include "consignment/podlimit.h"

#include "consignment/columnfit.h"
#include "consignment/dmnl.h"
#include "consignment/formedge.h"
#include "consignment/substancepicker.h"
#include "core/companionmessages.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

// The section used for language texts when a lookup names none.
const QString kSection = u"podlimit"_s;
// A button's tag is its index in this list, and the list order sets the order of the buttons.
const QStringList kGridLanguages{u"CZ"_s, u"EN"_s, u"FR"_s, u"DE"_s, u"SK"_s, u"PL"_s};
const QColor kLightRed(255, 204, 204);
// cCategory and cItem are hidden data columns; cCount is the number of columns.
enum Column { cUN, cName, cClass, cCode, cGroup, cQuantity, cUnits, cCategory, cItem, cCount };
// Only the columns before cCategory are coloured.
constexpr int kVisibleColumns = 7;

QString yearText()
{
    // The regulation year in use, which is the VERSION part of every taADR key used here.
    return QString::number(core::RegVersions[core::Run().RegVersionIndex]);
}

QString setName()
{
    return core::RegulationSetNames[core::Run().RegulationSetIndex];
}

// Text that is no number counts as 0; a comma serves as the decimal point too.
double quantityOf(const QString& text)
{
    // For example, "2,5" gives 2.5, "abc" gives 0, and 1.23456 is rounded to 1.2346.
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? std::round(value * 10000.0) / 10000.0 : 0.0;
}

}  // namespace

TfrmPodlimit::TfrmPodlimit(core::Tdm& dm, TdmNL& dmNL, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL)
{
    setObjectName(u"frmPodlimit"_s);
    // Opens the tables only if the module has not opened them yet; they are refreshed either way.
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    m_dmNL.RefreshTables();
    createComponents();
    // Before SetLanguage, the summary texts look up an empty language.
    UpdateSummary();
}

void TfrmPodlimit::createComponents()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    m_goods = CreateComponent<QGroupBox>(u"GroupBox1"_s, this);
    auto* goods = new QVBoxLayout(m_goods);
    grGoods = CreateComponent<QTableWidget>(u"grGoods"_s, m_goods);
    grGoods->setColumnCount(cCount);
    // Widths follow the Column order, one for each of the cCount columns.
    const int widths[] = {50, 280, 40, 50, 50, 70, 40, 80, 80};
    for (int c = 0; c < cCount; ++c)
        grGoods->setColumnWidth(c, widths[c]);
    grGoods->hideColumn(cCategory);
    grGoods->hideColumn(cItem);
    grGoods->verticalHeader()->hide();
    grGoods->setSelectionBehavior(QAbstractItemView::SelectRows);
    grGoods->setSelectionMode(QAbstractItemView::SingleSelection);
    grGoods->setMinimumHeight(160);
    goods->addWidget(grGoods);
    auto* footer = new QHBoxLayout;
    lblVerdict = CreateComponent<QLabel>(u"lblVerdict"_s, m_goods);
    lblSum = CreateComponent<QLabel>(u"lblSum"_s, m_goods);
    for (QLabel* l : {lblVerdict, lblSum}) {
        l->setAutoFillBackground(true);
        l->setMargin(3);
    }
    footer->addWidget(lblVerdict, 1);
    footer->addWidget(lblSum);
    goods->addLayout(footer);
    btnDelete = CreateComponent<QPushButton>(u"btnDelete"_s, m_goods);
    goods->addWidget(btnDelete, 0, Qt::AlignLeft);
    left->addWidget(m_goods, 1);

    m_list = CreateComponent<QGroupBox>(u"GroupBox2"_s, this);
    auto* list = new QVBoxLayout(m_list);
    auto* languages = new QHBoxLayout;
    for (int tag = 0; tag < kGridLanguages.size(); ++tag) {
        auto* b = CreateComponent<QToolButton>(u"btnLang"_s + kGridLanguages[tag], m_list);
        b->setText(kGridLanguages[tag]);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        platform::SetTag(b, tag);
        // The tag index is captured by value, so each button sets its own grid language.
        connect(b, &QToolButton::clicked, this, [this, tag] { dbgSeznam->SetGridLanguage(kGridLanguages[tag]); });
        languages->addWidget(b);
        m_languageButtons << b;
    }
    languages->addStretch();
    list->addLayout(languages);
    // The picker works over taADR. btnAddClick and SearchUN read taADR's current row, which SeekUN
    // moves.
    dbgSeznam = CreateComponent<TSubstancePicker>(u"dbgSeznam"_s, m_dmNL, m_list);
    dbgSeznam->setMinimumHeight(200);
    list->addWidget(dbgSeznam);
    auto* buttons = new QHBoxLayout;
    btnBack = CreateComponent<QPushButton>(u"btnBack"_s, m_list);
    btnAdd = CreateComponent<QPushButton>(u"btnAdd"_s, m_list);
    btnSearchUn = CreateComponent<QPushButton>(u"btnSearchUn"_s, m_list);
    for (QPushButton* b : {btnBack, btnAdd, btnSearchUn}) {
        // Keeps these buttons from turning into the dialog's default button when they get focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    list->addLayout(buttons);
    left->addWidget(m_list, 1);
    layout->addLayout(left, 1);

    m_help = CreateComponent<QGroupBox>(u"GroupBox3"_s, this);
    auto* help = new QVBoxLayout(m_help);
    m_help1 = CreateComponent<QLabel>(u"lblHelp1"_s, m_help);
    m_help2 = CreateComponent<QLabel>(u"lblHelp2"_s, m_help);
    lblHelp3 = CreateComponent<QLabel>(u"lblHelp3"_s, m_help);
    m_units = CreateComponent<QLabel>(u"lblUnits"_s, m_help);
    for (QLabel* l : {m_help1, m_help2, lblHelp3, m_units}) {
        l->setWordWrap(true);
        help->addWidget(l);
    }
    help->addStretch();
    m_help->setFixedWidth(240);
    layout->addWidget(m_help);

    connect(btnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAdd, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAddClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDeleteClick(); }); });
    connect(btnSearchUn, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString answer = QInputDialog::getText(
            this, text(u"SAddUnTitle"_s),
            text(u"SAddUnPrompt"_s + core::RegulationSetPrefixes[core::Run().RegulationSetIndex]), QLineEdit::Normal,
            QString(), &ok);
        if (ok)
            SearchUN(answer.trimmed());
    });
    // Only quantity edits recompute the sum; AddItem blocks this signal while it builds a row.
    connect(grGoods, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == cQuantity)
            UpdateSummary();
    });
    connect(lblHelp3, &QLabel::linkActivated, this, [this] {
        core::OpenRegulation(u"1.2.1"_s, m_language, core::RegVersions[core::Run().RegVersionIndex],
                             core::RegulationSetLetters[core::Run().RegulationSetIndex], -1,
                             core::LangText(m_dm.taLang, u"SCompanionNotStarted"_s, u"companions"_s, m_language));
    });
}

QString TfrmPodlimit::text(const QString& key, const QString& section) const
{
    // An empty section falls back to kSection.
    return core::LangText(m_dm.taLang, key, section.isEmpty() ? kSection : section, m_language);
}

void TfrmPodlimit::SetLanguage(const QString& language)
{
    m_language = language;
    const QString set = setName();
    setWindowTitle(text(u"STitle"_s + set));
    dbgSeznam->SetHeaders({text(u"SUN"_s), text(u"SName"_s), text(u"SClass"_s), text(u"SClassCode"_s),
                           text(u"SCaseClass"_s), text(u"SMarks"_s)});
    grGoods->setHorizontalHeaderLabels({text(u"SUN"_s), text(u"SName"_s), text(u"SClass"_s), text(u"SClassCode"_s),
                                        text(u"SCaseClass"_s), text(u"SCount"_s), text(u"SUnit"_s)});
    btnAdd->setText(text(u"SAdd"_s, u"way-bill"_s));
    btnSearchUn->setText(text(u"SSearchUn"_s, u"way-bill"_s));
    btnDelete->setText(text(u"SDelete"_s, u"way-bill"_s));
    btnBack->setText(text(u"SBack"_s, u"way-bill"_s));
    m_goods->setTitle(text(u"SList"_s, u"main"_s));
    m_list->setTitle(set);
    m_help->setTitle(text(u"SHelp"_s, u"main"_s));
    m_help1->setText(text(u"SHelp1"_s));
    m_help2->setText(text(u"SHelp2"_s));
    // The paragraph opens in the regulations viewer, when that is installed.
    const bool viewer = core::CompanionInstalled(core::ProgramRegulationsViewer);
    // The text is an HTML link only when the viewer is installed, and it is escaped so that markup
    // in it is shown as text.
    lblHelp3->setText(viewer ? u"<a href=\"1.2.1\">%1</a>"_s.arg(text(u"SHelp3"_s).toHtmlEscaped()) : text(u"SHelp3"_s));
    m_units->setText(text(u"SUnits"_s));
    dbgSeznam->SetGridLanguage(language);
    // Checks only the button whose code matches the language.
    for (QToolButton* b : m_languageButtons)
        b->setChecked(b->text() == language);
    UpdateSummary();
}

void TfrmPodlimit::LoadNoteItems(const QString& noteId)
{
    m_noteId = noteId;
    platform::TTable& items = m_dmNL.taNLPol;
    items.SetIndexName(u"ID"_s);
    struct Good {
        QString un, nr, units, group, code, cls;
        qint64 quantity;
    };
    std::vector<Good> goods;
    // FindNearest places the cursor at the first key not less than noteId. The loop stops at the
    // first row whose trimmed ID differs.
    items.FindNearest({noteId});
    for (; !items.Eof() && items.FieldByName(u"ID"_s)->AsString().trimmed() == noteId.trimmed(); items.Next()) {
        const auto field = [&](const char* name) { return items.FieldByName(QLatin1String(name)); };
        // A mass above 0 is used in whole kg, so 12.7 gives 12 kg. Otherwise OBJEM times 1000 is
        // rounded and given in l, so 0.25 gives 250 l.
        const qint64 weight = qint64(std::floor(field("HMOTNOST")->AsFloat()));
        const bool byMass = weight > 0;
        goods.push_back({field("CISLO")->AsString().trimmed(), field("NR")->AsString().trimmed(),
                         byMass ? u"kg"_s : u"l"_s, field("P4")->AsString().trimmed(),
                         field("P3B")->AsString().trimmed(), field("P3A")->AsString().trimmed(),
                         byMass ? weight : qint64(std::llround(field("OBJEM")->AsFloat() * 1000.0))});
    }
    // Items are added only after the scan, so the scan of taNLPol is finished before AddItem runs.
    for (const Good& g : goods)
        AddItem(g.un, g.nr, g.units, g.quantity, g.group, g.code, g.cls);
    UpdateSummary();
}

int TfrmPodlimit::nextItemNumber()
{
    platform::TTable& rows = m_dmNL.taPodlItem;
    rows.SetIndexName(u"ID"_s);
    int last = 0;
    // Returns the highest ITEM of this calculation plus one. Items 1, 2 and 5 give 6, and an empty
    // calculation gives 1.
    rows.FindNearest({m_calculation});
    for (; !rows.Eof() && rows.FieldByName(u"ID"_s)->AsInteger() == m_calculation; rows.Next())
        last = std::max(last, rows.FieldByName(u"ITEM"_s)->AsInteger());
    return last + 1;
}

bool TfrmPodlimit::AddItem(const QString& un, const QString& nr, const QString& units, qint64 quantity,
                           const QString& packingGroup, const QString& classificationCode, const QString& cls)
{
    platform::TTable& items = m_dmNL.taPodlItem;
    // The quantity is checked against the MNOZSTVI field before anything is written.
    if (!NumberFits(*items.FieldByName(u"MNOZSTVI"_s), double(quantity))) {
        platform::ShowMessage(platform::formatReportText(
            core::LangText(m_dm.taLang, u"SValueTooLong"_s, u"way-bill-new"_s, m_language), {QString::number(quantity)}));
        return false;
    }
    int item = 1;
    // The first add creates the calculation row. Its ID is the last ID by the ID index plus one,
    // or 1 when the table is empty; a last ID of 41 gives 42, and the item number stays 1.
    if (m_calculation == 0) {
        platform::TTable& calculations = m_dmNL.taPodl;
        calculations.SetIndexName(u"ID"_s);
        calculations.Last();
        m_calculation = calculations.IsEmpty() ? 1 : calculations.FieldByName(u"ID"_s)->AsInteger() + 1;
        calculations.Append();
        calculations.FieldByName(u"ID"_s)->SetAsInteger(m_calculation);
        // The calculation is linked to a note only when the goods were loaded from one.
        if (!m_noteId.isEmpty())
            WriteText(*calculations.FieldByName(u"NL_ID"_s), m_noteId);
        calculations.Post();
    } else {
        item = nextItemNumber();
    }
    platform::TTable& adr = m_dmNL.taADR;
    // The previous index order of taADR is put back after the keyed lookup by year, UN and NR.
    const QString order = adr.IndexName();
    adr.SetIndexName(u"CISLO"_s);
    const bool found = adr.FindKey({yearText(), un, nr});
    if (order != u"CISLO"_s)
        adr.SetIndexName(order);
    // A substance not found adds neither a taPodlItem row nor a grid row.
    if (!found)
        return false;
    const auto entry = [&](const char* name) { return adr.FieldByName(QLatin1String(name))->AsString().trimmed(); };
    // The name comes from the taADR column named by the grid language, such as "EN", decoded
    // through cm1. If taADR has no such column, the name is empty.
    const platform::TField* nameColumn = adr.FindField(dbgSeznam->GridLanguage());
    const QString name = nameColumn ? m_dm.cm1.DecodeString(nameColumn->AsString()).trimmed() : QString();
    const QString category = entry("P15");
    items.Append();
    items.FieldByName(u"ID"_s)->SetAsInteger(m_calculation);
    items.FieldByName(u"ITEM"_s)->SetAsInteger(item);
    // VERSION gets the regulation year; the other fields are copied from the taADR entry.
    for (const char* field : {"VERSION", "CISLO", "NR", "P3A", "P3B", "P4"})
        WriteText(*items.FieldByName(QLatin1String(field)), field == std::string_view("VERSION") ? yearText() : entry(field));
    // Only the first character of the category is stored, while the grid keeps the full text that
    // CalculatePoints reads.
    WriteText(*items.FieldByName(u"P15"_s), category.left(1));
    items.FieldByName(u"NAZEV"_s)->SetAsString(name);
    items.FieldByName(u"MNOZSTVI"_s)->SetAsFloat(double(quantity));
    items.FieldByName(u"JEDNOTKY"_s)->SetAsString(units);
    items.Post();

    // Blocks itemChanged while the cells are built, so the summary is computed once at the end.
    const QSignalBlocker block(grGoods);
    const int row = grGoods->rowCount();
    grGoods->insertRow(row);
    const QString cells[] = {entry("CISLO"), name, cls, classificationCode, packingGroup, QString::number(quantity),
                             units, category, QString::number(item)};
    for (int c = 0; c < cCount; ++c) {
        auto* cell = new QTableWidgetItem(cells[c]);
        // Only the quantity cell can be edited.
        if (c != cQuantity)
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        grGoods->setItem(row, c, cell);
    }
    // A unit box offers empty, kg and l. Changing it recomputes the summary.
    auto* unitBox = new QComboBox(grGoods);
    unitBox->addItems({QString(), u"kg"_s, u"l"_s});
    unitBox->setCurrentText(units);
    grGoods->setCellWidget(row, cUnits, unitBox);
    connect(unitBox, &QComboBox::currentTextChanged, this, [this] { RunGuarded([this] { UpdateSummary(); }); });
    // Rows of transport category "0" are shown in light red.
    if (category == u"0"_s)
        setRowColour(row, kLightRed);
    UpdateSummary();
    return true;
}

void TfrmPodlimit::setRowColour(int row, const QColor& colour)
{
    for (int c = 0; c < kVisibleColumns; ++c)
        if (QTableWidgetItem* cell = grGoods->item(row, c))
            cell->setBackground(colour);
}

// Sums quantity times TransportCategoryFactor for each row. For example, 20 and 50 with factors 3
// and 1 give 110. A negative factor sets the sum to -1 and stops the loop.
double TfrmPodlimit::CalculatePoints() const
{
    double sum = 0;
    for (int row = 0; row < grGoods->rowCount() && sum >= 0; ++row) {
        const int factor = core::TransportCategoryFactor(grGoods->item(row, cUN)->text(),
                                                         grGoods->item(row, cCategory)->text().toInt());
        sum = factor < 0 ? -1 : sum + quantityOf(grGoods->item(row, cQuantity)->text()) * factor;
    }
    return sum;
}

void TfrmPodlimit::UpdateSummary()
{
    const double sum = CalculatePoints();
    // A sum of -1 or above 1000 fails, and exactly 1000 still qualifies.
    const bool qualifies = sum >= 0 && sum <= 1000;
    const QString set = setName();
    lblSum->setText(text(u"SSum"_s) + QLocale::system().toString(sum, 'g', 15));
    // The verdict key ends with the name of the regulation set.
    lblVerdict->setText(text((qualifies ? u"SPossible"_s : u"SImpossible"_s) + set));
    for (QLabel* l : {lblVerdict, lblSum}) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::Window, qualifies ? QColor(Qt::white) : kLightRed);
        l->setPalette(palette);
    }
}

void TfrmPodlimit::btnAddClick()
{
    platform::TTable& adr = m_dmNL.taADR;
    // Does nothing when taADR is closed or empty, or when the regulation set index is above 1.
    // Only set indexes 0 and 1 are handled, and index 1 uses the RID flags.
    if (!adr.Active() || adr.IsEmpty() || core::Run().RegulationSetIndex > 1)
        return;
    const bool rail = core::Run().RegulationSetIndex == 1;
    const auto flag = [&](const char* name) { return adr.FieldByName(QLatin1String(name))->AsBoolean(); };
    // A substance flagged as denied or not covered is refused with a warning.
    if (rail ? (flag("RIDDENY") || flag("RIDNO")) : (flag("ADRDENY") || flag("ADRNO"))) {
        platform::ShowMessage(text(rail ? u"SWarningRID"_s : u"SWarning"_s));
        return;
    }
    const auto entry = [&](const char* name) { return adr.FieldByName(QLatin1String(name))->AsString().trimmed(); };
    // The item is added with quantity 0 and no unit, to be set afterwards in the grid.
    AddItem(entry("CISLO"), entry("NR"), QString(), 0, entry("P4"), entry("P3B"), entry("P3A"));
}

void TfrmPodlimit::btnDeleteClick()
{
    // currentRow is -1 when no row is selected.
    const int row = grGoods->currentRow();
    if (row < 0 || row >= grGoods->rowCount())
        return;
    platform::TTable& items = m_dmNL.taPodlItem;
    items.SetIndexName(u"ID"_s);
    // The record is found by the calculation ID and the hidden item number. The grid row is
    // removed only when that record was deleted.
    if (items.FindKey({m_calculation, grGoods->item(row, cItem)->text().toInt()})) {
        items.Delete();
        grGoods->removeRow(row);
    }
    UpdateSummary();
}

void TfrmPodlimit::SearchUN(const QString& un)
{
    dbgSeznam->SeekUN(un);
    platform::TTable& adr = m_dmNL.taADR;
    // After the seek, taADR's current row must match the year and the UN number; otherwise a
    // message is shown and the picker stays where the seek left it.
    if (adr.FieldByName(u"VERSION"_s)->AsString().trimmed() != yearText() ||
        adr.FieldByName(u"CISLO"_s)->AsString().trimmed() != un)
        platform::ShowMessage(text(u"SAddUnError"_s));
}

}  // namespace consignment
