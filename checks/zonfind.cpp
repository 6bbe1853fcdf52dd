/*
 * A modal picker over the substance cursor taADR. A six-column proxy shows the cursor's rows, and
 * its name column reads the field of the chosen grid language and decodes it. Clicking a grid row
 * moves the cursor onto that record by VERSION, CISLO and NR. Moves made by the type-ahead, the
 * number search or the previous/next actions are copied back into the grid with the selection's
 * signals blocked. The cursor's index switches between CISLO and the language's NAZEV_ tag, and
 * the destructor sets CISLO again.
 */
#include "checks/zonfind.h"

#include "checks/zonstore.h"
#include "consignment/dmnl.h"
#include "core/langtext.h"
#include "platform/db/tdatasetmodel.h"
#include "platform/db/tfield.h"
#include "platform/messagebox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"zon"_s;
// The tag is ordered by VERSION and then CISLO, so every seek on it sets both parts of the key.
const QString kNumberTag = u"CISLO"_s;
// Keys typed less than this many milliseconds apart extend one search text. A longer pause starts
// a new one.
constexpr int kTypeAheadMs = 500;

// The six columns of the picker over the substance cursor; names are deciphered as they are drawn.
class TSubstanceColumns : public QIdentityProxyModel {
public:
    TSubstanceColumns(consignment::TdmNL& dm, QObject* parent) : QIdentityProxyModel(parent), m_dm(dm) {}

    // The field read for column 1 is the grid language code itself, such as EN, as SetGridLanguage
    // sets it.
    QString nameField;
    // Column captions set by SetLanguage. A section past their count falls back to the base
    // header.
    QStringList titles;

    // The table is flat: only the root has columns, and it always has six, whatever the source
    // has.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Any other role gets an empty value, so the grid draws plain text only.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // The column is found by field name in the table, not by position. A field the table lacks
        // gives empty cells.
        const platform::TField* field = m_dm.taADR.FindField(fieldOf(index.column()));
        if (!field)
            return {};
        const QVariant value = sourceModel()->data(sourceModel()->index(index.row(), field->Index()), role);
        // Only column 1 goes through cm1's decoder before trimming. The other columns are only
        // trimmed.
        return index.column() == 1 ? QVariant(m_dm.cm1.DecodeString(value.toString()).trimmed())
                                   : QVariant(value.toString().trimmed());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles.size())
            return titles[section];
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    // Indexes carry no internal pointer because the proxy has no tree. hasIndex checks the row
    // count and the six columns.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    // Every proxy cell maps to source column 0. The source only supplies rows, and data() picks
    // the field itself.
    QModelIndex mapToSource(const QModelIndex& index) const override
    {
        return index.isValid() ? sourceModel()->index(index.row(), 0) : QModelIndex();
    }
    QModelIndex mapFromSource(const QModelIndex& source) const override
    {
        return source.isValid() ? index(source.row(), 0) : QModelIndex();
    }
    // Redraws every cell after nameField changes. With no rows, nothing is emitted.
    void refresh()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 5));
    }

private:
    QString fieldOf(int column) const
    {
        // This order matches the captions SetLanguage loads: number, name, P3A, P3B, P4, P5.
        static const QString fields[] = {u"CISLO"_s, QString(), u"P3A"_s, u"P3B"_s, u"P4"_s, u"P5"_s};
        return column == 1 ? nameField : fields[column];
    }

    consignment::TdmNL& m_dm;
};

}  // namespace

TfrmZONFind::TfrmZONFind(consignment::TdmNL& dm, const TZONSettings& settings, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_settings(settings), m_gridLanguage(settings.nameLanguage)
{
    setObjectName(u"frmZONFind"_s);
    // The tables are opened first, because SetGridLanguage at the end of the constructor already
    // reads taADR's index names and positions the grid.
    OpenZONTables(m_dm);
    m_timer.start();
    // The default clock is milliseconds since construction, taken from m_timer, which is started
    // just above.
    Clock = [this] { return m_timer.elapsed(); };
    createComponents();
    SetGridLanguage(m_gridLanguage);
}

TfrmZONFind::~TfrmZONFind()
{
    // The index is reset only while taADR is active. AfterScroll is cleared either way.
    if (m_dm.taADR.Active())
        m_dm.taADR.SetIndexName(kNumberTag);
    m_dm.taADR.AfterScroll = nullptr;
}

void TfrmZONFind::createComponents()
{
    resize(760, 520);
    gbADR = CreateComponent<QGroupBox>(u"gbADR"_s, this);
    platform::SetTag(gbADR, -1);
    gbADR->setTitle(u"ADR"_s);
    auto* languages = new QHBoxLayout;
    const char* codes[] = {"CZ", "EN", "FR", "DE", "SK", "PL"};
    for (const char* code : codes) {
        auto* button = CreateComponent<QToolButton>(u"sb"_s + QLatin1String(code), gbADR);
        button->setText(QLatin1String(code));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        platform::SetTag(button, -1);
        // The lambda keeps the pointer to the string literal, which lasts for the whole program.
        // The button shows the same code as its text.
        connect(button, &QToolButton::clicked, this, [this, code] { SetGridLanguage(QLatin1String(code)); });
        languages->addWidget(button);
        m_languageButtons.push_back(button);
    }
    languages->addStretch();

    DBGrid1 = CreateComponent<QTableView>(u"DBGrid1"_s, gbADR);
    // The model chain is TDataSetModel over taADR, then the six-column proxy, which is what the
    // grid shows.
    auto* source = new platform::TDataSetModel(&m_dm.taADR, this);
    auto* columns = new TSubstanceColumns(m_dm, this);
    columns->setSourceModel(source);
    DBGrid1->setModel(columns);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Key presses on the grid pass through eventFilter, which turns printable keys into the
    // type-ahead.
    DBGrid1->installEventFilter(this);
    // Moving to a row by mouse or arrow key moves the cursor there. showCurrentRow blocks this
    // signal so that its own moves don't cause a second Locate.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveToGridRow(current.row()); });
    // A double click accepts the dialog with the cursor where the grid's current row put it.
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    auto* grid = new QVBoxLayout(gbADR);
    grid->addLayout(languages);
    grid->addWidget(DBGrid1, 1);

    // Previous and next entry, as the pop-up menu of the window and the grid offers them.
    auto* menu = new QMenu(this);
    // Next and Prior move the cursor itself; the grid follows through showCurrentRow.
    const auto step = [this](bool forward) {
        forward ? m_dm.taADR.Next() : m_dm.taADR.Prior();
        showCurrentRow();
    };
    QAction* prior = menu->addAction(u"<"_s, this, [step] { step(false); });
    prior->setObjectName(u"miPrior"_s);
    prior->setShortcut(Qt::Key_PageUp);
    QAction* next = menu->addAction(u">"_s, this, [step] { step(true); });
    next->setObjectName(u"miNext"_s);
    next->setShortcut(Qt::Key_PageDown);
    // The actions are added to the window as well, so Page Up and Page Down work without opening
    // the menu.
    addActions({prior, next});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& at) { menu->popup(mapToGlobal(at)); });

    btnSearch = CreateComponent<QPushButton>(u"btnSearch"_s, this);
    btnOK = CreateComponent<QPushButton>(u"btnOK"_s, this);
    btnBack = CreateComponent<QPushButton>(u"btnBack"_s, this);
    // No button becomes the default for Enter just by having focus.
    for (QPushButton* b : {btnSearch, btnOK, btnBack})
        b->setAutoDefault(false);
    platform::SetHelpKeyword(btnOK, u"SSave"_s);
    platform::SetHelpKeyword(btnBack, u"SCancel"_s);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmZONFind::btnSearchClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBack, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSearch);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnBack);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbADR, 1);
    layout->addLayout(buttons);
}

QString TfrmZONFind::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_language);
}

void TfrmZONFind::SetLanguage(const QString& language)
{
    m_language = language;
    setWindowTitle(text(u"SFindTitle"_s));
    btnSearch->setText(text(u"SSearch"_s));
    btnOK->setText(text(u"SSave"_s));
    btnBack->setText(text(u"SCancel"_s));
    auto* columns = static_cast<TSubstanceColumns*>(DBGrid1->model());
    columns->titles.clear();
    for (const char* key : {"SFindUN", "SFindName", "SFindClass", "SFindClassCode", "SFindCaseClass", "SFindMarks"})
        columns->titles << text(QLatin1String(key));
    emit columns->headerDataChanged(Qt::Horizontal, 0, 5);
}

QString TfrmZONFind::nameTag() const
{
    // For language EN the tag is NAZEV_EN. It is used only when taADR lists it (compared without
    // case); the empty result means there is no such index.
    const QString tag = u"NAZEV_"_s + m_gridLanguage;
    return m_dm.taADR.GetIndexNames().contains(tag, Qt::CaseInsensitive) ? tag : QString();
}

void TfrmZONFind::SetGridLanguage(const QString& language)
{
    m_gridLanguage = language;
    // The matching button is ticked here because the call may come from code rather than from a
    // click.
    for (QToolButton* button : m_languageButtons)
        button->setChecked(button->text() == language);
    auto* columns = static_cast<TSubstanceColumns*>(DBGrid1->model());
    columns->nameField = language;
    columns->refresh();
    // A language without a name tag keeps the order by number.
    if (m_dm.taADR.IndexName() != kNumberTag || DBGrid1->currentIndex().row() < 0) {
        // This point is reached when the cursor is ordered by something other than CISLO, or when
        // the grid has no current row. Number order with a selected row is kept.
        const QString tag = nameTag();
        m_dm.taADR.SetIndexName(tag.isEmpty() ? kNumberTag : tag);
    }
    // The cursor's row is selected again, since its position in the grid may have changed with the
    // new order.
    showCurrentRow();
}

void TfrmZONFind::TypeKey(QChar key)
{
    const bool digit = key.isDigit();
    // Switching between digits and other keys drops the text so far. Typing A and then 1 quickly
    // seeks 1, not A1.
    if (digit != m_digits)
        m_typed.clear();
    m_digits = digit;
    const qint64 now = Clock();
    // Example: key 1 at 1000 ms and key 2 at 1300 ms give 12. A 3 at 1900 ms starts over with 3.
    m_typed = now - m_lastKey < kTypeAheadMs ? m_typed + key : QString(key);
    m_lastKey = now;
    platform::TTable& adr = m_dm.taADR;
    if (digit) {
        // The key holds the year before the number: without it every search ends on the year's first row.
        adr.SetIndexName(kNumberTag);
        adr.SetKey();
        adr.FieldByName(u"VERSION"_s)->SetAsString(m_settings.year);
        adr.FieldByName(kNumberTag)->SetAsString(m_typed.toUpper());
        // GotoNearest stops on the first key not below the one set, so the partial number 12
        // reaches the year's first number from 12 on.
        adr.GotoNearest();
        // After the number seek, the order goes back to names when a name tag exists.
        if (const QString tag = nameTag(); !tag.isEmpty())
            adr.SetIndexName(tag);
    } else if (const QString tag = nameTag(); !tag.isEmpty()) {
        // Letters seek only when the language has a name tag. Without one, the cursor stays where
        // it is.
        adr.SetIndexName(tag);
        adr.SetKey();
        adr.FieldByName(tag)->SetAsString(m_typed.toUpper());
        adr.GotoNearest();
    }
    // Even a key that moved nothing selects the cursor's row in the grid again.
    showCurrentRow();
}

bool TfrmZONFind::SearchNumber(const QString& number)
{
    platform::TTable& adr = m_dm.taADR;
    adr.SetIndexName(kNumberTag);
    adr.SetKey();
    adr.FieldByName(u"VERSION"_s)->SetAsString(m_settings.year);
    adr.FieldByName(kNumberTag)->SetAsString(number);
    adr.GotoNearest();
    // GotoNearest may stop on a later number or another year. A hit counts only when both the
    // trimmed year and the number equal those sought. For example, seeking a number the year lacks
    // lands on the next one and reports not found.
    const bool found = !adr.Eof() && adr.FieldByName(u"VERSION"_s)->AsString().trimmed() == m_settings.year &&
                       adr.FieldByName(kNumberTag)->AsString().trimmed() == number.trimmed();
    // The grid shows wherever the seek stopped, found or not.
    showCurrentRow();
    if (!found)
        platform::ShowMessage(text(u"SAddUnError"_s));
    DBGrid1->setFocus();
    return found;
}

void TfrmZONFind::btnSearchClick()
{
    bool ok = false;
    // The prompt ends with the regime prefix from the settings. A cancelled input seeks nothing.
    const QString number = QInputDialog::getText(this, text(u"SAddUnTitle"_s),
                                                 text(u"SAddUnPrompt"_s) + m_settings.regimePrefix, QLineEdit::Normal,
                                                 QString(), &ok);
    if (ok)
        SearchNumber(number.trimmed());
}

void TfrmZONFind::showCurrentRow()
{
    auto* columns = static_cast<TSubstanceColumns*>(DBGrid1->model());
    const auto* source = static_cast<platform::TDataSetModel*>(columns->sourceModel());
    // This is the cursor's row in the grid's numbering. It is negative when the source has no row
    // to show.
    const int row = source->currentModelRow();
    if (row < 0)
        return;
    // Blocking the selection model keeps these calls from firing currentRowChanged, which would
    // Locate the cursor a second time.
    const QSignalBlocker block(DBGrid1->selectionModel());
    DBGrid1->setCurrentIndex(columns->index(row, 0));
    DBGrid1->selectRow(row);
    DBGrid1->scrollTo(columns->index(row, 0));
}

void TfrmZONFind::moveToGridRow(int row)
{
    auto* columns = static_cast<TSubstanceColumns*>(DBGrid1->model());
    const auto* source = static_cast<platform::TDataSetModel*>(columns->sourceModel());
    if (row < 0 || row >= source->rowCount())
        return;
    // Grid rows and table records are numbered separately. dataSetRow converts the row before the
    // key is read.
    const int record = source->dataSetRow(row);
    platform::TTable& adr = m_dm.taADR;
    // The record's VERSION, CISLO and NR form the key that Locate searches for to put the cursor
    // on that entry.
    const QVariantList key{adr.valueAt(record, adr.FieldByName(u"VERSION"_s)->Index()),
                           adr.valueAt(record, adr.FieldByName(kNumberTag)->Index()),
                           adr.valueAt(record, adr.FieldByName(u"NR"_s)->Index())};
    adr.Locate(u"VERSION;CISLO;NR"_s, key);
}

bool TfrmZONFind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only a single printable character counts. Space, control keys and arrows go on to the
        // base class, so arrows still move through the grid.
        if (typed.size() == 1 && typed[0] > u' ') {
            TypeKey(typed[0]);
            // The key is consumed, so the grid's own keyboard search doesn't also move the
            // selection.
            return true;
        }
    }
    return platform::TDialogForm::eventFilter(watched, event);
}

}  // namespace checks
