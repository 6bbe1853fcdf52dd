/*
 * Shows the protocols of taProt in a sortable grid and runs the dialog's commands on the selected
 * row. FillGrid rebuilds the whole grid from the table after every change and puts the selection
 * back. CurrentProtocol turns the selected row into the number of a protocol that still exists,
 * and every row command starts from it. Editing opens the 2012 form or the older form by the row's
 * VERSION, while a new protocol always opens the 2012 form. Button handlers run through guarded,
 * so an exception is shown to the user.
 */
#include "checks/protlist.h"

#include "checks/protexport.h"
#include "checks/protocol2012.h"
#include "checks/protocolold.h"
#include "checks/protreports.h"
#include "checks/protstorage.h"
#include "consignment/dmnl.h"
#include "core/askokcancel.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

// The section of the language table in which text() looks up every title, caption and hint of this
// dialog.
const QString kSection = u"protocol"_s;
// Column 0 is an empty marker column; columns 1 to 4 hold number, place, date and plate, in the
// order FillGrid fills them.
constexpr int kColumns = 5;

// Protocol numbers sort as numbers.
class TNumberItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Compares the cells as numbers, so 9 sorts before 10 instead of after it as text would; a
    // cell that is not a number counts as 0.
    bool operator<(const QTableWidgetItem& other) const override { return text().toInt() < other.text().toInt(); }
};

}  // namespace

// createComponents must run before SetLanguage, which writes into the buttons and the grid header,
// and both must run before FillGrid.
TfrmProtList::TfrmProtList(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_settings(settings)
{
    setObjectName(u"frmProtList"_s);
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    createComponents();
    SetLanguage(settings.language);
    FillGrid();
}

void TfrmProtList::createComponents()
{
    resize(820, 480);
    auto* layout = new QVBoxLayout(this);
    DBAdvGrid1 = CreateComponent<QTableWidget>(u"DBAdvGrid1"_s, this);
    DBAdvGrid1->setColumnCount(kColumns);
    DBAdvGrid1->setColumnWidth(0, 20);
    DBAdvGrid1->verticalHeader()->hide();
    DBAdvGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvGrid1->horizontalHeader()->setStretchLastSection(true);
    DBAdvGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    DBAdvGrid1->setSortingEnabled(true);
    layout->addWidget(DBAdvGrid1, 1);
    // A double-click edits like the Edit button and also goes through guarded.
    connect(DBAdvGrid1, &QTableWidget::cellDoubleClicked, this, [this] { guarded([this] { btnEditClick(); }); });
    // Only toggles the row buttons, so it is not guarded.
    connect(DBAdvGrid1, &QTableWidget::currentCellChanged, this, [this] { ProtAfterScroll(); });

    auto* bar = new QHBoxLayout;
    const auto button = [this, bar](const QString& name) {
        auto* b = CreateComponent<QPushButton>(name, this);
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnNew = button(u"btnNew"_s);
    btnEdit = button(u"btnEdit"_s);
    btnDelete = button(u"btnDelete"_s);
    btnPrint = button(u"btnPrint"_s);
    btnPreview = button(u"btnPreview"_s);
    platform::SetTag(btnPreview, 1);
    btnPDF = button(u"btnPDF"_s);
    btnWord = button(u"btnWord"_s);
    btnCheckList = button(u"btnCheckList"_s);
    bar->addStretch();
    btnClose = button(u"btnClose"_s);
    layout->addLayout(bar);
    // The word-processor export and the check list of a protocol are not built yet.
    btnWord->setEnabled(false);
    btnCheckList->setEnabled(false);
    connect(btnNew, &QPushButton::clicked, this, [this] { guarded([this] { btnNewClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { guarded([this] { btnEditClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { guarded([this] { btnDeleteClick(); }); });
    // Print and Preview share one handler; the flag picks the print mode.
    connect(btnPrint, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintClick(false); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintClick(true); }); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { guarded([this] { btnPDFClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmProtList::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_settings.language);
}

void TfrmProtList::SetLanguage(const QString& language)
{
    m_settings.language = language;
    setWindowTitle(text(u"STitleList"_s));
    // Column 0's header stays empty; columns 1 to 4 take SColumn1 to SColumn4.
    QStringList headers{QString()};
    for (int i = 1; i < kColumns; ++i)
        headers << text(u"SColumn%1"_s.arg(i));
    DBAdvGrid1->setHorizontalHeaderLabels(headers);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {btnNew, "SNew"},   {btnEdit, "SEdit"}, {btnDelete, "SDelete"}, {btnPrint, "SPrint"},         {btnPreview, "SPreview"},
        {btnPDF, "SPDF"},   {btnWord, "SWord"}, {btnCheckList, "SCheckList"}, {btnClose, "SClose"}};
    // Each hint key is the text key plus Hint, e.g. SPrint and SPrintHint.
    for (const auto& [b, key] : buttons) {
        b->setText(text(QLatin1String(key)));
        b->setToolTip(text(QLatin1String(key) + u"Hint"_s));
    }
}

void TfrmProtList::FillGrid()
{
    // Remembered before the rows are dropped; it is 0 when nothing is selected or the protocol is
    // gone, and 0 later selects the top row.
    const int current = DBAdvGrid1->currentRow() >= 0 ? CurrentProtocol() : 0;
    // With sorting on, each setItem would re-sort and move the row being filled, so later cells
    // would land in other rows.
    DBAdvGrid1->setSortingEnabled(false);
    DBAdvGrid1->clearContents();
    DBAdvGrid1->setRowCount(0);
    platform::TTable& prot = m_dmNL.taProt;
    prot.SetIndexName(u"ID"_s);
    int row = 0;
    for (prot.First(); !prot.Eof(); prot.Next(), ++row) {
        DBAdvGrid1->insertRow(row);
        DBAdvGrid1->setItem(row, 0, new QTableWidgetItem);
        DBAdvGrid1->setItem(row, 1, new TNumberItem(prot.FieldByName(u"ID"_s)->AsString().trimmed()));
        const QDate date = prot.FieldByName(u"DATE"_s)->AsDateTime().date();
        DBAdvGrid1->setItem(row, 2, new QTableWidgetItem(prot.FieldByName(u"PLACE"_s)->AsString()));
        // An invalid date leaves the cell empty.
        DBAdvGrid1->setItem(row, 3, new QTableWidgetItem(date.isValid() ? date.toString(u"dd.MM.yyyy"_s) : QString()));
        DBAdvGrid1->setItem(row, 4, new QTableWidgetItem(prot.FieldByName(u"LICPLATE"_s)->AsString()));
    }
    DBAdvGrid1->setSortingEnabled(true);
    // Highest number first, so the newest protocol is in row 0.
    DBAdvGrid1->sortByColumn(1, Qt::DescendingOrder);
    selectProtocol(current);
    // Called directly because the current cell may not have changed, and then the signal does not
    // fire.
    ProtAfterScroll();
}

// Selects the row holding id; id 0 matches the first row. An id not in the grid falls back to row
// 0, and an empty grid selects nothing.
void TfrmProtList::selectProtocol(int id)
{
    for (int row = 0; row < DBAdvGrid1->rowCount(); ++row)
        if (DBAdvGrid1->item(row, 1)->text().toInt() == id || id == 0) {
            DBAdvGrid1->setCurrentCell(row, 1);
            return;
        }
    if (DBAdvGrid1->rowCount() > 0)
        DBAdvGrid1->setCurrentCell(0, 1);
}

int TfrmProtList::CurrentProtocol()
{
    // With no selection currentRow is -1, item returns null and the result is 0.
    const QTableWidgetItem* item = DBAdvGrid1->item(DBAdvGrid1->currentRow(), 1);
    const int id = item ? item->text().toInt() : 0;
    // A number whose record no longer exists also gives 0, so callers treat it as no selection.
    return id > 0 && ProtocolExists(m_dmNL, id) ? id : 0;
}

void TfrmProtList::ProtAfterScroll()
{
    // Word and check list are not in this list, so they stay disabled.
    const bool any = DBAdvGrid1->currentRow() >= 0;
    for (QPushButton* b : {btnEdit, btnDelete, btnPrint, btnPreview, btnPDF})
        b->setEnabled(any);
}

void TfrmProtList::btnNewClick()
{
    // NewProtocol appends the record before the dialog opens, so the protocol is listed even when
    // the dialog is cancelled.
    TfrmProtocol2012 form(m_dm, m_dmNL, m_settings, this);
    form.NewProtocol();
    form.exec();
    const int id = form.ProtocolID;
    FillGrid();
    selectProtocol(id);
}

void TfrmProtList::btnEditClick()
{
    const int id = CurrentProtocol();
    if (id == 0)
        return;
    // VERSION is read from taProt right after CurrentProtocol, which must come first; any version
    // other than 2012 opens in the older form.
    if (m_dmNL.taProt.FieldByName(u"VERSION"_s)->AsString().trimmed() == ProtocolVersion2012) {
        TfrmProtocol2012 form(m_dm, m_dmNL, m_settings, this);
        form.LoadProtocol(id);
        form.exec();
    } else {
        TfrmProtocol form(m_dm, m_dmNL, m_settings, this);
        // The older form gets the language explicitly; the 2012 form reads it from the settings.
        form.SetLanguage(m_settings.language);
        form.LoadProtocol(id);
        form.exec();
    }
    // Refilled whether the form saved or not, then the same protocol is selected again.
    FillGrid();
    selectProtocol(id);
}

void TfrmProtList::btnDeleteClick()
{
    const int id = CurrentProtocol();
    if (id == 0 ||
        !core::AskOkCancel(platform::formatReportText(text(u"SConfDelete"_s), {QString::number(id)}), core::Run().YesCaption,
                           core::Run().NoCaption, QString(), core::TDefaultAnswer::Cancel))
        return;
    DeleteProtocol(m_dmNL, id);
    // The deleted protocol no longer exists, so FillGrid remembers 0 and selects the top row.
    FillGrid();
}

void TfrmProtList::btnPrintClick(bool preview)
{
    // A CurrentProtocol of 0 skips printing; the version is again read from taProt after that
    // call.
    if (const int id = CurrentProtocol())
        PrintProtocol(m_dm, m_dmNL, id, m_dmNL.taProt.FieldByName(u"VERSION"_s)->AsString().trimmed(), m_settings,
                      preview ? TPrintMode::Preview : TPrintMode::Print);
}

void TfrmProtList::btnPDFClick()
{
    // The export gets no protocol number; this check only decides whether it runs.
    if (CurrentProtocol())
        ExportProtocolToPdf(m_dm, m_dmNL, m_settings);
}

}  // namespace checks
