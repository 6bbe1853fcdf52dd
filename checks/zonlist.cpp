/*
 * A dialog that lists every row of taZONList in ID order, one report per table row. It opens the
 * editor, deletion, print and preview for the report of the selected row. Each selection also
 * positions taZONList on that report through FindZONReport. AddRow and FillRow read whatever
 * record the table stands on, so a find must come before them. An empty table still shows one
 * blank row; its missing ID cell gives ID 0.
 */
#include "checks/zonlist.h"

#include "checks/zonnew.h"
#include "checks/zonpreview.h"
#include "checks/zonstore.h"
#include "consignment/dmnl.h"
#include "core/askokcancel.h"
#include "core/langtext.h"
#include "core/translateform.h"
#include "platform/db/tfield.h"
#include "platform/messagebox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"zon"_s;
// Column 0 stays empty. The others are ID, kind, REG, date and place.
constexpr int kColumns = 6;

}  // namespace

TfrmZONList::TfrmZONList(consignment::TdmNL& dm, const TZONSettings& settings, QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_settings(settings)
{
    setObjectName(u"frmZONList"_s);
    platform::SetHelpKeyword(this, u"SListTitle"_s);
    OpenZONTables(m_dm);
    createComponents();
}

void TfrmZONList::createComponents()
{
    resize(1010, 520);
    sgList = CreateComponent<QTableWidget>(u"sgList"_s, this);
    sgList->setColumnCount(kColumns);
    const int widths[] = {15, 90, 107, 222, 110, 430};
    for (int c = 0; c < kColumns; ++c)
        sgList->setColumnWidth(c, widths[c]);
    sgList->verticalHeader()->hide();
    sgList->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgList->setSelectionMode(QAbstractItemView::SingleSelection);
    sgList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgList->setWordWrap(true);
    sgList->horizontalHeader()->setStretchLastSection(true);
    // Moving to a row positions taZONList on its report. A row without an ID, such as the blank
    // row of an empty list, positions nothing.
    connect(sgList, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (const int id = sgList->item(row, 1) ? sgList->item(row, 1)->text().toInt() : 0)
            FindZONReport(m_dm, id);
    });
    // Double clicks on the empty column 0 are ignored. Anywhere else they open the editor on that
    // row.
    connect(sgList, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (row >= 0 && column > 0)
            btnNewClick(false);
    });

    const auto button = [this](const QString& name, const QString& hint) {
        auto* b = CreateComponent<QPushButton>(name, this);
        b->setAutoDefault(false);
        platform::SetHintKey(b, hint);
        return b;
    };
    btNew = button(u"btNew"_s, u"SNewHint"_s);
    btEdit = button(u"btEdit"_s, u"SEditHint"_s);
    btDelete = button(u"btDelete"_s, u"SDeleteHint"_s);
    btPrint = button(u"btPrint"_s, u"SPrintHint"_s);
    btPreview = button(u"btPreview"_s, u"SPreviewHint"_s);
    btWord = button(u"btWord"_s, u"SWordHint"_s);
    btClose = button(u"btClose"_s, u"SCloseHint"_s);
    // The export to the word processor waits for its templates.
    btWord->setEnabled(false);
    // Every command reports its failure here: nothing of it may reach the event loop.
    const auto guarded = [this](auto handler) {
        return [this, handler] {
            try {
                handler();
            } catch (const std::exception& error) {
                platform::ShowMessage(QString::fromUtf8(error.what()));
            }
        };
    };
    connect(btNew, &QPushButton::clicked, this, guarded([this] { btnNewClick(true); }));
    connect(btEdit, &QPushButton::clicked, this, guarded([this] { btnNewClick(false); }));
    connect(btDelete, &QPushButton::clicked, this, guarded([this] { btnDeleteClick(); }));
    connect(btPrint, &QPushButton::clicked, this, guarded([this] { btnPrintClick(false); }));
    connect(btPreview, &QPushButton::clicked, this, guarded([this] { btnPrintClick(true); }));
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btNew, btEdit, btDelete, btPrint, btPreview, btWord})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgList, 1);
    layout->addLayout(buttons);
}

QString TfrmZONList::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_language);
}

void TfrmZONList::SetLanguage(const QString& language)
{
    m_language = language;
    core::TranslateForm(m_dm.taLang, this, kSection, language);
    // The first header is blank to match the empty column 0.
    QStringList headers{QString()};
    for (const char* key : {"SId", "SKind", "SListTrainNumber", "SDate", "SPlace"})
        headers << text(QLatin1String(key));
    sgList->setHorizontalHeaderLabels(headers);
    // The cells are rebuilt so that the kind and place texts follow the language just set.
    Reload();
}

void TfrmZONList::Reload()
{
    // Signals stay blocked while rows are rebuilt, so clearing and filling don't run FindZONReport
    // once per row. selectRow makes the single find at the end.
    const QSignalBlocker block(sgList);
    sgList->clearContents();
    // One row remains even for an empty table. AddRow fills it with the first record instead of
    // adding another row.
    sgList->setRowCount(1);
    platform::TTable& reports = m_dm.taZONList;
    reports.SetIndexName(u"ID"_s);
    for (reports.First(); !reports.Eof(); reports.Next())
        AddRow();
    // The last report is selected. For an empty table that is the blank row, with ID 0.
    selectRow(sgList->rowCount() - 1);
}

void TfrmZONList::AddRow()
{
    const QTableWidgetItem* first = sgList->item(0, 1);
    // A row is added unless the list is still the single blank row, that is, row count 1 with no
    // ID text.
    if (sgList->rowCount() > 1 || (first && !first->text().isEmpty()))
        sgList->insertRow(sgList->rowCount());
    FillRow(sgList->rowCount() - 1);
}

QString TfrmZONList::placeText() const
{
    platform::TTable& reports = m_dm.taZONList;
    const auto t = [&](const char* column) { return reports.FieldByName(QLatin1String(column))->AsString().trimmed(); };
    const QString kind = t("DRUH");
    // Example: kind Z with R_MISTO 4, R_TRAT 123 and R_TRAT_KM 45 gives the SRailTrans4 text
    // followed by " - 123, 45km". Codes 1 and 2 give the SRailTrans1 or SRailTrans2 text alone.
    // Any other kind or code gives an empty place.
    if (kind == u"Z") {
        const QString place = t("R_MISTO");
        if (place == u"1" || place == u"2")
            return text(u"SRailTrans"_s + place);
        if (place == u"3")
            return text(u"SRailTrans3"_s) + u" - "_s + t("R_MISTO_T");
        if (place == u"4")
            return text(u"SRailTrans4"_s) + u" - "_s + t("R_TRAT") + u", "_s + t("R_TRAT_KM") + u"km"_s;
    } else if (kind == u"S") {
        const QString place = t("A_MISTO");
        if (place == u"1" || place == u"2")
            return text(u"SRoadTrans"_s + place);
        if (place == u"3")
            return text(u"SRoadTrans3"_s) + u" - "_s + t("A_MISTO_T");
    }
    return {};
}

void TfrmZONList::FillRow(int row)
{
    platform::TTable& reports = m_dm.taZONList;
    const QString kind = reports.FieldByName(u"DRUH"_s)->AsString().trimmed();
    // A null DATUM leaves the cell empty. Any other date is shown in the system locale's short
    // format.
    const platform::TField* date = reports.FieldByName(u"DATUM"_s);
    // Every cell comes from the current record of taZONList, so the table must already stand on
    // the row's report.
    const QString cells[kColumns] = {
        QString(),
        reports.FieldByName(u"ID"_s)->AsString().trimmed(),
        kind == u"Z" ? text(u"SRailway"_s) : kind == u"S" ? text(u"SRoad"_s) : QString(),
        reports.FieldByName(u"REG"_s)->AsString().trimmed(),
        date->IsNull() ? QString() : QLocale().toString(date->AsDateTime().date(), QLocale::ShortFormat),
        placeText()};
    for (int c = 0; c < kColumns; ++c)
        sgList->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void TfrmZONList::selectRow(int row)
{
    // Column 1 holds the ID that CurrentId reads.
    sgList->setCurrentCell(row, 1);
    // The find is made here too, because Reload calls this while the table's signals are blocked.
    if (const int id = CurrentId())
        FindZONReport(m_dm, id);
}

int TfrmZONList::CurrentId() const
{
    // With no current row, row 0 is read. A missing cell, or text that is not a number, gives 0.
    const QTableWidgetItem* item = sgList->item(std::max(0, sgList->currentRow()), 1);
    return item ? item->text().toInt() : 0;
}

void TfrmZONList::btnNewClick(bool isNew)
{
    const int row = sgList->currentRow();
    const int id = CurrentId();
    // New also passes the selected ID, but the editor's Fill ignores it when NewReport is set.
    if (!isNew && id == 0)
        return;
    TfrmZONNew editor(m_dm, m_settings, this);
    editor.SetLanguage(m_language);
    editor.NewReport = isNew;
    // After the editor closes, its ReportId is looked up. When taZONList has no such report, the
    // list is left unchanged.
    const bool saved = editor.Execute(id);
    if (!FindZONReport(m_dm, editor.ReportId()))
        return;
    // After the find, the saved new report is the current record, so AddRow fills the new last row
    // from it.
    if (isNew && saved) {
        AddRow();
        selectRow(sgList->rowCount() - 1);
    } else if (!isNew) {
        FillRow(row);
        selectRow(row);
    }
}

void TfrmZONList::btnDeleteClick()
{
    const int id = CurrentId();
    // Yes and No come from the main section. The default answer is Cancel, so pressing Enter alone
    // deletes nothing.
    if (id == 0 || !core::AskOkCancel(text(u"SDeleteConfirm"_s), core::LangText(m_dm.taLang, u"SYes"_s, u"main"_s, m_language),
                                      core::LangText(m_dm.taLang, u"SNo"_s, u"main"_s, m_language), QString(),
                                      core::TDefaultAnswer::Cancel))
        return;
    DeleteZONReport(m_dm, id);
    // The whole list is rebuilt, which also restores the blank-row rule when the last report is
    // gone.
    Reload();
}

void TfrmZONList::btnPrintClick(bool preview)
{
    const int id = CurrentId();
    // Nothing happens when no report is selected or when taZONList can't find it.
    if (id == 0 || !FindZONReport(m_dm, id))
        return;
    // The window gets the report as read now, in the list's language. Preview shows it modally;
    // print calls PrintAll without showing it.
    TfrmZONPreview window(m_dm.taLang, ReadZONReport(m_dm, id), m_language, this);
    if (preview)
        window.exec();
    else
        window.PrintAll();
}

}  // namespace checks
