/*
 * Lists the check lists stored in taChL and drives their editing, deletion, printing and PDF
 * export. The constructor builds the grid and buttons, opens the user tables when they are closed
 * and selects the highest ID. Each action finds its check list through the ID in the grid's
 * selected row. Afterwards fillGrid rebuilds the rows and keeps the selection by ID, and
 * updateButtons enables the buttons from the language index and the row count. Print, preview and
 * PDF first position taChL on the selected row through locateCurrent, since the report reads
 * taChL's current row.
 */
#include "checks/chllist.h"

#include "checks/checklist.h"
#include "checks/chlprint.h"
#include "checks/chltables.h"
#include "consignment/dmnl.h"
#include "consignment/formedge.h"
#include "consignment/savereportaspdf.h"
#include "core/askokcancel.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/fileroutines.h"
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

const QString kSection = u"checklist"_s;

}  // namespace

bool ExportCheckListToPdf(consignment::TdmNL& dm, int languageIndex, const QString& language)
{
    // Captures the language by value and dm by reference, so every text the PDF route asks for
    // comes from LANG in that language.
    const consignment::TRouteText text = [&dm, language](const QString& key, const QString& section) {
        return core::LangText(dm.taLang, key, section, language);
    };
    // The file name is the localised SCLFileName text, a space and the trimmed ID of taChL's
    // current row, made file-safe; e.g. ID 12 gives that text followed by " 12".
    const QString id = dm.taChL.FieldByName(u"ID"_s)->AsString().trimmed();
    const consignment::TPdfRoute route{u"cl_"_s, core::SafeFileName(text(u"SCLFileName"_s, kSection) + u' ' + id),
                                       {u"PDF Files"_s, u"Všechny soubory"_s}, QString(), kSection};
    // The report is built only inside the factory handed to SaveReportAsPdf, and the result is
    // whatever SaveReportAsPdf returns.
    return consignment::SaveReportAsPdf(
        route, [&]() -> std::unique_ptr<platform::TQuickRep> { return CheckListReport(dm, languageIndex, language); }, text);
}

TfrmChlList::TfrmChlList(core::Tdm& dm, consignment::TdmNL& dmNL, const TChlRun& run, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_run(run)
{
    setObjectName(u"frmChlList"_s);
    setMinimumSize(350, 210);
    resize(820, 520);
    auto* layout = new QVBoxLayout(this);
    DBAdvGrid1 = CreateComponent<QTableWidget>(u"DBAdvGrid1"_s, this);
    DBAdvGrid1->setColumnCount(4);
    DBAdvGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBAdvGrid1->verticalHeader()->setFixedWidth(20);
    DBAdvGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int widths[] = {139, 380, 86, 135};
    for (int i = 0; i < 4; ++i)
        DBAdvGrid1->setColumnWidth(i, widths[i]);
    DBAdvGrid1->horizontalHeader()->setStretchLastSection(true);
    DBAdvGrid1->setSortingEnabled(true);
    layout->addWidget(DBAdvGrid1);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    // The six action buttons are created in bar order through their member pointers, each named
    // after its member.
    for (auto [button, name] : {std::pair{&btnNew, "btnNew"}, {&btnEdit, "btnEdit"}, {&btnDelete, "btnDelete"},
                                {&btnPrint, "btnPrint"}, {&btnPreview, "btnPreview"}, {&btnPDF, "btnPDF"}}) {
        *button = CreateComponent<QPushButton>(QLatin1String(name), this);
        bar->addWidget(*button);
    }
    bar->addStretch();
    btnClose = CreateComponent<QPushButton>(u"btnClose"_s, this);
    bar->addWidget(btnClose);
    btnPDF->setText(u"PDF"_s);
    platform::SetTag(btnPreview, 1);

    // Every command runs through RunGuarded. Print and Preview share btnPreviewClick, and a double
    // click on a row acts as Edit.
    const auto guarded = [](auto command) { return [command] { consignment::RunGuarded(command); }; };
    connect(btnNew, &QPushButton::clicked, this, guarded([this] { btnNewClick(); }));
    connect(btnEdit, &QPushButton::clicked, this, guarded([this] { btnEditClick(); }));
    connect(DBAdvGrid1, &QTableWidget::cellDoubleClicked, this, guarded([this] { btnEditClick(); }));
    connect(btnDelete, &QPushButton::clicked, this, guarded([this] { btnDeleteClick(); }));
    connect(btnPrint, &QPushButton::clicked, this, guarded([this] { btnPreviewClick(false); }));
    connect(btnPreview, &QPushButton::clicked, this, guarded([this] { btnPreviewClick(true); }));
    connect(btnPDF, &QPushButton::clicked, this, guarded([this] { btnPDFClick(); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    // m_openedTables records that this form opened the tables, so the destructor closes only
    // tables it opened itself.
    if (!m_dmNL.Opened) {
        m_dmNL.OpenTables();
        m_openedTables = true;
    }
    fillGrid();
    // On the ID index Last lands on the highest ID, which is then selected; an empty table selects
    // 0, which matches no row.
    platform::TTable& t = m_dmNL.taChL;
    t.SetIndexName(u"ID"_s);
    t.Last();
    SelectId(t.IsEmpty() ? 0 : t.FieldByName(u"ID"_s)->AsInteger());
    updateButtons();
}

TfrmChlList::~TfrmChlList()
{
    // Pending changes are flushed in every case, while tables opened by another owner stay open.
    m_dmNL.FlushTables();
    if (m_openedTables)
        m_dmNL.CloseTables();
}

QString TfrmChlList::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_language);
}

void TfrmChlList::SetLanguage(const QString& language)
{
    m_language = language;
    setWindowTitle(text(u"STitle"_s));
    // Headers come from SColumn1 to SColumn4. Each button takes its key for the caption and the
    // key plus Hint for the tooltip; btnPDF keeps its fixed caption.
    QStringList headers;
    for (int i = 1; i <= 4; ++i)
        headers << text(u"SColumn%1"_s.arg(i));
    DBAdvGrid1->setHorizontalHeaderLabels(headers);
    for (auto [button, key] : {std::pair{btnNew, "SNew"}, {btnEdit, "SEdit"}, {btnDelete, "SDelete"},
                               {btnPrint, "SPrint"}, {btnPreview, "SPreview"}, {btnClose, "SClose"}}) {
        button->setText(text(QLatin1String(key)));
        button->setToolTip(text(QLatin1String(key) + u"Hint"_s));
    }
}

void TfrmChlList::fillGrid()
{
    // The selected ID is read before the rows are cleared so that it can be reselected after the
    // rebuild.
    const int selected = CurrentId();
    // Sorting stays off while rows are inserted, otherwise the grid could reorder rows between
    // insertRow and setItem. IDs are stored as integers so that sorting the first column is
    // numeric, e.g. 9 before 10.
    DBAdvGrid1->setSortingEnabled(false);
    DBAdvGrid1->setRowCount(0);
    platform::TTable& t = m_dmNL.taChL;
    t.SetIndexName(u"ID"_s);
    for (t.First(); !t.Eof(); t.Next()) {
        const int row = DBAdvGrid1->rowCount();
        DBAdvGrid1->insertRow(row);
        auto* id = new QTableWidgetItem;
        id->setData(Qt::DisplayRole, t.FieldByName(u"ID"_s)->AsInteger());
        DBAdvGrid1->setItem(row, 0, id);
        int column = 1;
        for (const QString& field : {u"PLACE"_s, u"DATE"_s, u"LICPLATE"_s})
            DBAdvGrid1->setItem(row, column++, new QTableWidgetItem(t.FieldByName(field)->AsString().trimmed()));
    }
    DBAdvGrid1->setSortingEnabled(true);
    SelectId(selected);
}

int TfrmChlList::CurrentId() const
{
    const int row = DBAdvGrid1->currentRow();
    // Also 0 when the current row has no ID item.
    return row < 0 || !DBAdvGrid1->item(row, 0) ? 0 : DBAdvGrid1->item(row, 0)->data(Qt::DisplayRole).toInt();
}

void TfrmChlList::SelectId(int id)
{
    // Leaves the selection unchanged when no row holds the ID.
    for (int row = 0; row < DBAdvGrid1->rowCount(); ++row)
        if (DBAdvGrid1->item(row, 0)->data(Qt::DisplayRole).toInt() == id) {
            DBAdvGrid1->setCurrentCell(row, 0);
            return;
        }
}

void TfrmChlList::updateButtons()
{
    // Only the Czech, German and Slovak forms are part of the program: other interface languages
    // keep the list, the deletion and the PDF (printed in the Czech form) but make and print none.
    const bool form = HasCheckListForm(m_run.languageIndex);
    // Index 5 keeps deletion but gets no PDF, even when rows exist.
    const bool polish = m_run.languageIndex == 5;
    const bool any = DBAdvGrid1->rowCount() > 0;
    btnNew->setEnabled(form);
    btnEdit->setEnabled(form && any);
    btnPrint->setEnabled(form && any);
    btnPreview->setEnabled(form && any);
    btnPDF->setEnabled(!polish && any);
    btnDelete->setEnabled(any);
}

bool TfrmChlList::locateCurrent()
{
    const int id = CurrentId();
    return id > 0 && LocateCheckList(m_dmNL, id);
}

int TfrmChlList::openEditor(int id)
{
    TfrmCheckList editor(m_dm, m_dmNL, m_run, this);
    editor.SetLanguage(m_language);
    // A new check list gets its number from NewCheckList. For a stored one the comma expression
    // loads it and yields the given ID. exec then blocks until the editor closes.
    const int shown = id == 0 ? editor.NewCheckList() : (editor.LoadCheckList(id), id);
    editor.exec();
    return shown;
}

void TfrmChlList::btnNewClick()
{
    // The grid is refilled after the modal editor closes, and the new number is selected in place
    // of the selection fillGrid restored.
    const int id = openEditor(0);
    fillGrid();
    SelectId(id);
    updateButtons();
}

void TfrmChlList::btnEditClick()
{
    const int id = CurrentId();
    if (id == 0)
        return;
    // fillGrid restores the same ID, so the edited row stays selected.
    openEditor(id);
    fillGrid();
}

void TfrmChlList::btnDeleteClick()
{
    const int id = CurrentId();
    // Nothing happens without a selection, or when the confirmation is not accepted. The
    // confirmation text gets the ID, and Cancel is its default answer.
    if (id == 0 || !core::AskOkCancel(platform::formatReportText(text(u"SConfDelete"_s), {QString::number(id)}),
                                      core::Run().YesCaption, core::Run().NoCaption, QString(), core::TDefaultAnswer::Cancel))
        return;
    // The row index is taken before deletion so the same position can be reselected, clamped to
    // the last row. E.g. deleting row 4 of 5 rows leaves 4 rows and selects row 3.
    const int row = DBAdvGrid1->currentRow();
    DeleteCheckList(m_dmNL, id);
    fillGrid();
    if (DBAdvGrid1->rowCount() > 0)
        DBAdvGrid1->setCurrentCell(std::min(row, DBAdvGrid1->rowCount() - 1), 0);
    updateButtons();
}

void TfrmChlList::btnPreviewClick(bool preview)
{
    if (!locateCurrent())
        return;
    // The form follows the run's language index, while the texts follow the list's own language.
    const auto report = CheckListReport(m_dmNL, m_run.languageIndex, m_language);
    if (preview)
        report->Preview();
    else
        report->Print();
}

void TfrmChlList::btnPDFClick()
{
    if (locateCurrent())
        ExportCheckListToPdf(m_dmNL, m_run.languageIndex, m_language);
}

}  // namespace checks
