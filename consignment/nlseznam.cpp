/*
 * Lists consignment notes from either the live table or the archive table in a QTableWidget and
 * drives creating, editing, deleting, printing, PDF and Word export and archiving them. Each grid
 * row mirrors one taNLSeznam row: column 0 is an empty strip, columns 1 to 7 hold the note number,
 * five address names looked up through m_source and a licence plate, with the unmodified text kept
 * under kPlainText. Most actions start from currentNote and findNote, after which the code reads
 * and writes taNLSeznam as that note's row. The MARK flag is used only in the live table: it is
 * cleared for every note when the list opens, toggled by Insert or the menu, shown as a row colour
 * and selects the notes SpeedButton3Click moves to the archive.
 */
#include "consignment/nlseznam.h"
#include "consignment/noteword.h"

#include "consignment/formedge.h"
#include "consignment/nlnew.h"
#include "consignment/nltisk.h"
#include "consignment/notenumbers.h"
#include "consignment/qrcmr2012.h"
#include "consignment/savereportaspdf.h"
#include "controls/eedit.h"
#include "core/askokcancel.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/strutil.h"
#include "platform/color.h"
#include "platform/messagebox.h"
#include "platform/report/qrtexts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kList = u"way-bill-list"_s;
const QString kNote = u"way-bill"_s;
const QString kLiveTable = u"NL.dbf"_s;
const QString kArchiveTable = u"nl_archiv.dbf"_s;
// Both colours are passed through colorFromBgr, so they are written in BGR order.
constexpr std::uint32_t kMarkedRow = 0xDDDDFF;
constexpr std::uint32_t kMarkedSelectionText = 0x000088;
// The cell text is also stored under this role, and search and currentNote read it from here.
constexpr int kPlainText = Qt::UserRole;
// The cell's mark is stored under this role so HighlightMatches can restore the mark colour after
// a search stops matching.
constexpr int kMarked = Qt::UserRole + 1;

// Note numbers sort as numbers where they are numbers: 10 after 9.
class TNoteNumberItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Two numbers compare as numbers ("9" before "10"), a number sorts before any non-number ("10"
    // before "A1"), and two non-numbers compare by locale.
    bool operator<(const QTableWidgetItem& other) const override
    {
        bool number = false, otherNumber = false;
        const qlonglong a = text().toLongLong(&number), b = other.text().toLongLong(&otherNumber);
        if (number && otherNumber)
            return a < b;
        if (number != otherNumber)
            return number;
        return QString::localeAwareCompare(text(), other.text()) < 0;
    }
};

}  // namespace

TfrmNLSeznam::TfrmNLSeznam(core::Tdm& dm, TdmNL& dmNL, TNoteTablesSource::TEnvironmentTest environmentTest,
                           QWidget* parent)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_environmentTest(environmentTest),
      m_source(dmNL, std::move(environmentTest))
{
    setObjectName(u"frmNLSeznam"_s);
    createComponents();

    // The table is closed to switch it to the live file and reopened only if it had been open.
    const bool wasOpen = m_dmNL.taNLSeznam.Active();
    m_dmNL.taNLSeznam.Close();
    m_dmNL.taNLSeznam.SetTableName(kLiveTable);
    m_archiveShown = false;
    m_dmNL.qrTemp.SetDatabaseName(core::Run().DatabaseDir);
    // MARK is cleared on every live note through SQL, so no marks survive from an earlier session.
    m_dmNL.qrTemp.SetSQL(u"update nl set MARK=:mark"_s);
    m_dmNL.qrTemp.ParamByName(u"mark"_s).SetAsBoolean(false);
    m_dmNL.qrTemp.ExecSQL();
    if (wasOpen)
        m_dmNL.taNLSeznam.Open();
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
    m_dmNL.RefreshTables();
    FillGrid();
}

TfrmNLSeznam::~TfrmNLSeznam()
{
    m_dmNL.FlushTables();
    m_dmNL.CloseTables();
    // The next user opens the live notes, not the archive this list may have shown last.
    m_dmNL.taNLSeznam.SetTableName(kLiveTable);
}

void TfrmNLSeznam::createComponents()
{
    setWindowTitle(u"Seznam nákladních listů"_s);
    resize(900, 558);
    // Fixed-geometry push button, 28 pixels high and 90 wide unless w is given.
    const auto button = [this](const QString& name, int x, int y, int w = 90) {
        auto* b = CreateComponent<QPushButton>(name, this);
        b->setGeometry(x, y, w, 28);
        // Enter in the list presses no button: the first one deletes.
        b->setAutoDefault(false);
        return b;
    };
    // Tag 1 is the archive button; both buttons call SpeedButton1Click with whether the archive is
    // wanted.
    const auto viewButton = [this](const QString& name, const QString& caption, int x, int tag) {
        auto* b = CreateComponent<QToolButton>(name, this);
        b->setText(caption);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setGeometry(x, 8, 120, 26);
        platform::SetTag(b, tag);
        connect(b, &QToolButton::clicked, this, [this, tag] { SpeedButton1Click(tag == 1); });
        return b;
    };
    SpeedButton1 = viewButton(u"SpeedButton1"_s, u"Živé protokoly"_s, 8, 0);
    SpeedButton2 = viewButton(u"SpeedButton2"_s, u"Archiv"_s, 132, 1);
    SpeedButton1->setChecked(true);
    SpeedButton3 = CreateComponent<QToolButton>(u"SpeedButton3"_s, this);
    SpeedButton3->setGeometry(256, 8, 30, 26);
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    AdvProgress1 = CreateComponent<QProgressBar>(u"AdvProgress1"_s, this);
    AdvProgress1->setGeometry(296, 12, 200, 18);
    AdvProgress1->hide();
    EEdit1 = CreateComponent<controls::TEEdit>(u"EEdit1"_s, this);
    EEdit1->setGeometry(660, 8, 232, 26);
    EEdit1->setClearButtonEnabled(true);
    // The search text is lowercased with the Czech rules before matching, the same way
    // HighlightMatches lowercases each cell.
    connect(EEdit1, &QLineEdit::textChanged, this, [this] { HighlightMatches(core::LowerCaseCz(EEdit1->text())); });

    AdvStringGrid1 = CreateComponent<QTableWidget>(u"AdvStringGrid1"_s, this);
    AdvStringGrid1->setGeometry(8, 42, 884, 380);
    AdvStringGrid1->setColumnCount(8);
    // Column 0 is a narrow empty strip; double clicks on it, and header clicks on it, do nothing.
    AdvStringGrid1->setColumnWidth(0, 12);
    AdvStringGrid1->verticalHeader()->hide();
    AdvStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    AdvStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->horizontalHeader()->setStretchLastSection(true);
    AdvStringGrid1->installEventFilter(this);
    // currentCellChanged passes the new current row first, which is the only argument used.
    connect(AdvStringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { AdvStringGrid1RowChanging(row); });
    connect(AdvStringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortByColumn(c); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    Oznait1 = PopupMenu1->addAction(u"Označit"_s);
    Oznait1->setObjectName(u"Oznait1"_s);
    // The shortcut only labels and enables the menu entry; eventFilter also handles Insert while
    // the grid has focus.
    Oznait1->setShortcut(Qt::Key_Insert);
    connect(Oznait1, &QAction::triggered, this, [this] { Oznait1Click(); });
    AdvStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AdvStringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(AdvStringGrid1->viewport()->mapToGlobal(at)); });

    lblWayBill = CreateComponent<QLabel>(u"lblWayBill"_s, this);
    lblWayBill->setGeometry(8, 430, 300, 18);
    BitBtn1 = button(u"BitBtn1"_s, 8, 452);
    BitBtn2 = button(u"BitBtn2"_s, 102, 452);
    BitBtn3 = button(u"BitBtn3"_s, 196, 452);
    BitBtn4 = button(u"BitBtn4"_s, 8, 486);
    BitBtn5 = button(u"BitBtn5"_s, 102, 486);
    btnPDF = button(u"btnPDF"_s, 196, 486, 60);
    BitBtn7 = button(u"BitBtn7"_s, 196, 520, 60);
    lblCMR = CreateComponent<QLabel>(u"lblCMR"_s, this);
    lblCMR->setGeometry(380, 464, 200, 18);
    BitBtn9 = button(u"BitBtn9"_s, 380, 486);
    BitBtn10 = button(u"BitBtn10"_s, 474, 486);
    btnCMRPDF = button(u"btnCMRPDF"_s, 568, 486, 60);
    BitBtn8 = button(u"BitBtn8"_s, 568, 520, 60);
    platform::SetTag(BitBtn8, 1);
    BitBtn6 = button(u"BitBtn6"_s, 802, 486);
    platform::SetTag(BitBtn5, 1);
    platform::SetTag(BitBtn10, 1);
    platform::SetTag(btnCMRPDF, 1);
    for (QPushButton* pdf : {btnPDF, btnCMRPDF})
        pdf->setText(u"PDF"_s);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
    connect(AdvStringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Row -1 and the strip in column 0 do not open the editor.
        if (row >= 0 && column > 0)
            RunGuarded([this] { BitBtn2Click(); });
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(false); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn4Click(true); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { btnPDFClick(false); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn10Click(false); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(true); });
    connect(btnCMRPDF, &QPushButton::clicked, this, [this] { btnPDFClick(true); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(false); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn7Click(true); });
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmNLSeznam::text(const QString& key, const QString& section, const QString& lineBreak) const
{
    return core::LangText(m_dm.taLang, key, section, m_language, lineBreak);
}

void TfrmNLSeznam::SetLanguage(const QString& language)
{
    m_language = language;
    setWindowTitle(text(u"STitle"_s, kList));
    // Each entry holds section and key joined by '/': "way-bill-list/SWayBillNr" reads key
    // SWayBillNr from section way-bill-list.
    const std::pair<int, QString> headers[] = {{1, kList + u"/SWayBillNr"_s},   {2, kNote + u"/SSender"_s},
                                               {3, kNote + u"/SRecipient"_s},   {4, kList + u"/SLoading"_s},
                                               {5, kList + u"/SUnloading"_s},   {6, kList + u"/STransporter"_s},
                                               {7, kList + u"/SLicplate1"_s}};
    // Eight captions, of which column 0 stays empty.
    QStringList captions(8);
    for (const auto& [column, key] : headers)
        captions[column] = text(key.section(u'/', 1), key.section(u'/', 0, 0));
    AdvStringGrid1->setHorizontalHeaderLabels(captions);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {BitBtn1, "SNew"}, {BitBtn2, "SEdit"}, {BitBtn3, "SDelete"}, {BitBtn4, "SPrint"}, {BitBtn5, "SPreview"}, {BitBtn6, "SClose"},
        {BitBtn9, "SCMRPrint"}, {BitBtn10, "SCMRPreview"}, {BitBtn7, "SPrintWord"}, {BitBtn8, "SCMRPrintWord"}};
    for (const auto& [b, key] : buttons) {
        b->setText(text(QLatin1String(key), kList));
        // Each button's tooltip uses its key with "Hint" appended, e.g. SNewHint.
        b->setToolTip(text(QLatin1String(key) + u"Hint"_s, kList));
    }
    btnPDF->setToolTip(text(u"SPDFHint"_s, kList));
    btnCMRPDF->setToolTip(text(u"SCMRPDFHint"_s, kList));
    lblCMR->setText(text(u"SCMR"_s, kList));
    lblWayBill->setText(text(u"SWayBill"_s, kNote));
    SpeedButton1->setText(text(u"SLiveProtocols"_s, kNote));
    SpeedButton2->setText(text(u"SArchiv"_s, kNote));
    SpeedButton3->setToolTip(text(u"SMoveProtocols"_s, kNote));
    Oznait1->setText(text(u"SMark"_s, kList));
}

bool TfrmNLSeznam::findNote(const QString& id)
{
    // An empty number is never looked up and counts as not found.
    return !id.isEmpty() && m_source.FindNote(id);
}

QString TfrmNLSeznam::currentNote() const
{
    // With no current row (-1) row 0 is used; an empty grid gives an empty number.
    const QTableWidgetItem* item = AdvStringGrid1->item(std::max(0, AdvStringGrid1->currentRow()), 1);
    return item ? item->data(kPlainText).toString() : QString();
}

QString TfrmNLSeznam::addressName(const QString& field)
{
    // The note stores an address number; an unknown number gives an empty name rather than
    // failing.
    const QString number = m_dmNL.taNLSeznam.FieldByName(field)->AsString();
    return m_source.FindAddress(number) ? m_dmNL.taAdresy.FieldByName(u"NAZEV"_s)->AsString().trimmed() : QString();
}

void TfrmNLSeznam::FillGrid()
{
    // Signals are blocked so currentCellChanged does not fire for each row while the grid is
    // rebuilt.
    AdvStringGrid1->blockSignals(true);
    AdvStringGrid1->clearContents();
    // One row remains after clearing; AddGridRow fills it before adding more.
    AdvStringGrid1->setRowCount(1);
    platform::TTable& notes = m_dmNL.taNLSeznam;
    for (notes.First(); !notes.Eof(); notes.Next())
        AddGridRow();
    AdvStringGrid1->blockSignals(false);
    // The last row becomes current once signals are back on, so AdvStringGrid1RowChanging runs for
    // it.
    AdvStringGrid1->setCurrentCell(AdvStringGrid1->rowCount() - 1, 1);
    // The current search is applied again to the new rows.
    HighlightMatches(core::LowerCaseCz(EEdit1->text()));
}

void TfrmNLSeznam::AddGridRow()
{
    const QTableWidgetItem* first = AdvStringGrid1->item(0, 1);
    // An empty grid has one row without items, so the first note goes into row 0; any later note
    // gets a new row at the end.
    if (AdvStringGrid1->rowCount() > 1 || (first && !first->text().isEmpty()))
        AdvStringGrid1->insertRow(AdvStringGrid1->rowCount());
    SetGridRow(AdvStringGrid1->rowCount() - 1);
}

void TfrmNLSeznam::SetGridRow(int row)
{
    platform::TTable& notes = m_dmNL.taNLSeznam;
    // Cells are read from the current taNLSeznam row, so the table must stand on the note being
    // shown.
    const QString cells[] = {notes.FieldByName(u"ID"_s)->AsString().trimmed(), addressName(u"ODESILATEL"_s),
                             addressName(u"PRIJEMCE"_s),  addressName(u"NAKLADKA"_s),
                             addressName(u"VYKLADKA"_s),  addressName(u"DOPRAVCE1"_s),
                             notes.FieldByName(u"D1_SPZ_TV"_s)->AsString().trimmed()};
    // Column 0 gets an empty item so paintRow and HighlightMatches can colour it as well.
    AdvStringGrid1->setItem(row, 0, new QTableWidgetItem);
    for (int column = 1; column <= 7; ++column) {
        // Only the number column uses TNoteNumberItem, so only it sorts numerically.
        auto* item = column == 1 ? new TNoteNumberItem(cells[0]) : new QTableWidgetItem(cells[column - 1]);
        item->setData(kPlainText, cells[column - 1]);
        AdvStringGrid1->setItem(row, column, item);
    }
    // Archive rows are never painted as marked, whatever their MARK value.
    paintRow(row, !m_archiveShown && notes.FieldByName(u"MARK"_s)->AsBoolean());
}

void TfrmNLSeznam::paintRow(int row, bool marked)
{
    const QColor colour = marked ? platform::colorFromBgr(kMarkedRow) : QColor(Qt::white);
    for (int column = 0; column <= 7; ++column)
        if (QTableWidgetItem* item = AdvStringGrid1->item(row, column)) {
            item->setData(kMarked, marked);
            item->setBackground(colour);
            item->setForeground(QColor(Qt::black));
        }
    // The current row's selected-text colour depends on its mark, so it is refreshed here.
    if (row == AdvStringGrid1->currentRow())
        AdvStringGrid1RowChanging(row);
}

void TfrmNLSeznam::AdvStringGrid1RowChanging(int row)
{
    const QTableWidgetItem* id = AdvStringGrid1->item(row, 1);
    // Looking the note up also moves taNLSeznam to it; a row without a number or an unknown number
    // changes nothing.
    if (!id || !findNote(id->data(kPlainText).toString()))
        return;
    const bool marked = !m_archiveShown && m_dmNL.taNLSeznam.FieldByName(u"MARK"_s)->AsBoolean();
    QPalette palette = AdvStringGrid1->palette();
    // A marked selected row draws its text in its own colour so the mark stays visible under the
    // selection.
    palette.setColor(QPalette::HighlightedText, marked ? platform::colorFromBgr(kMarkedSelectionText) : QColor(Qt::black));
    AdvStringGrid1->setPalette(palette);
}

void TfrmNLSeznam::selectNote(const QString& id)
{
    for (int row = 0; row < AdvStringGrid1->rowCount(); ++row)
        if (const QTableWidgetItem* item = AdvStringGrid1->item(row, 1); item && item->data(kPlainText) == id) {
            AdvStringGrid1->setCurrentCell(row, 1);
            return;
        }
}

void TfrmNLSeznam::sortByColumn(int column)
{
    // Column 0 has no content to sort by.
    if (column < 1)
        return;
    const QString current = currentNote();
    // Sorting moves rows, so the note that was current is found again by number.
    AdvStringGrid1->sortItems(column);
    selectNote(current);
}

bool TfrmNLSeznam::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AdvStringGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        Oznait1Click();
        return true;
    }
    return platform::TDialogForm::eventFilter(watched, event);
}

void TfrmNLSeznam::HighlightMatches(const QString& searchText)
{
    bool found = false;
    // The caller passes text already lowercased with LowerCaseCz.
    for (int row = 0; row < AdvStringGrid1->rowCount(); ++row)
        for (int column = 1; column <= 7; ++column) {
            QTableWidgetItem* item = AdvStringGrid1->item(row, column);
            if (!item)
                continue;
            const QString plain = item->data(kPlainText).toString();
            // An empty search marks nothing.
            const bool hit = !searchText.isEmpty() && core::LowerCaseCz(plain).contains(searchText);
            // The first matching cell in row order makes its row current.
            if (hit && !found) {
                found = true;
                AdvStringGrid1->setCurrentCell(row, 1);
            }
            const bool marked = item->data(kMarked).toBool();
            // Cells that do not match return to the mark colour stored under kMarked or to white.
            item->setBackground(hit ? QColor(0x00, 0x00, 0x80)
                                    : (marked ? platform::colorFromBgr(kMarkedRow) : QColor(Qt::white)));
            item->setForeground(hit ? QColor(Qt::white) : QColor(Qt::black));
        }
}

void TfrmNLSeznam::Oznait1Click()
{
    // Marks apply to live notes only.
    if (m_archiveShown)
        return;
    const int row = AdvStringGrid1->currentRow();
    if (!findNote(currentNote()))
        return;
    platform::TTable& notes = m_dmNL.taNLSeznam;
    const bool marked = notes.FieldByName(u"MARK"_s)->AsBoolean();
    notes.Edit();
    notes.FieldByName(u"MARK"_s)->SetAsBoolean(!marked);
    notes.Post();
    // The row is repainted from the new value, not re-read from the table.
    paintRow(row, !marked);
    // Moving down after each toggle lets repeated Insert presses mark consecutive notes; on the
    // last row the selection stays.
    if (row < AdvStringGrid1->rowCount() - 1)
        AdvStringGrid1->setCurrentCell(row + 1, 1);
}

void TfrmNLSeznam::BitBtn1Click()
{
    // New notes are created in the live view only.
    if (m_archiveShown)
        return;
    TfrmNLNew editor(m_dm, m_dmNL, m_environmentTest, this);
    editor.IsNew = true;
    editor.ClearItemQuery();
    editor.SetLanguage(m_language);
    const bool saved = editor.exec() == QDialog::Accepted;
    // A note saved before Back (to add its items) is listed too.
    if ((saved || editor.Appended) && findNote(editor.NoteID)) {
        // findNote runs first because AddGridRow fills the new row from the current taNLSeznam
        // row.
        AddGridRow();
        selectNote(editor.NoteID);
    }
    AdvStringGrid1->setFocus();
}

void TfrmNLSeznam::BitBtn2Click()
{
    const QString id = currentNote();
    if (m_archiveShown || !findNote(id))
        return;
    const int row = AdvStringGrid1->currentRow();
    {
        // The editor lives in this block only, so it is destroyed before the note is looked up
        // again.
        TfrmNLNew editor(m_dm, m_dmNL, m_environmentTest, this);
        editor.IsStored = true;
        editor.SetLanguage(m_language);
        editor.NoteID = id;
        editor.exec();
    }
    // The row is redrawn from the note as stored after editing; a note no longer found leaves the
    // row as it was.
    if (findNote(id))
        SetGridRow(row);
    AdvStringGrid1->setFocus();
}

void TfrmNLSeznam::BitBtn3Click()
{
    const QString id = currentNote();
    if (m_archiveShown || !findNote(id))
        return;
    if (!core::AskOkCancel(text(u"SDeleteConf"_s, kList), core::Run().YesCaption, core::Run().NoCaption, QString(),
                           core::TDefaultAnswer::Cancel))
        return;
    // The number is a value of the statement, never part of its text.
    m_dmNL.qrTemp.SetSQL(u"delete from nl_pol where ID=:id"_s);
    m_dmNL.qrTemp.ParamByName(u"id"_s).SetAsString(id);
    m_dmNL.qrTemp.ExecSQL();
    // taNLPol is refreshed because its rows were deleted by SQL, not through the table.
    m_dmNL.taNLPol.Refresh();
    if (findNote(id))
        m_dmNL.taNLSeznam.Delete();
    // The last remaining row is cleared rather than removed, keeping the single empty row
    // AddGridRow fills first.
    if (AdvStringGrid1->rowCount() == 1) {
        AdvStringGrid1->clearContents();
    } else {
        AdvStringGrid1->removeRow(AdvStringGrid1->currentRow());
        // After removal another row is current, so its selected-text colour is set again.
        AdvStringGrid1RowChanging(AdvStringGrid1->currentRow());
    }
    AdvStringGrid1->setFocus();
}

void TfrmNLSeznam::BitBtn4Click(bool preview)
{
    // With no notes nothing is printed; otherwise the current note is printed or previewed.
    if (m_dmNL.taNLSeznam.IsEmpty())
        return;
    PrintNationalNote(m_source, currentNote(), preview, m_language, false);
    AdvStringGrid1->setFocus();
}

void TfrmNLSeznam::BitBtn10Click(bool preview)
{
    if (m_dmNL.taNLSeznam.IsEmpty())
        return;
    // The CMR second language comes from the run state's choice, used as an index into
    // LanguageCodes.
    PrintCmrNote(m_source, currentNote(), m_language, core::LanguageCodes[size_t(core::Run().CmrSecondLanguage)], false,
                 Qt::red, preview);
    AdvStringGrid1->setFocus();
}

void TfrmNLSeznam::btnPDFClick(bool cmr)
{
    const QString id = currentNote();
    // The builder captures the note number at click time and builds either the CMR or the national
    // note when SaveReportAsPdf asks for it.
    const TReportBuilder build = [this, id, cmr]() {
        return cmr ? PrintCmrNote(m_source, id, m_language, core::LanguageCodes[size_t(core::Run().CmrSecondLanguage)], true,
                                  Qt::red, false)
                   : PrintNationalNote(m_source, id, false, m_language, true);
    };
    const TRouteText routeText = [this](const QString& key, const QString& section) { return text(key, section); };
    // The same text function supplies both the file route and SaveReportAsPdf's messages.
    SaveReportAsPdf(NotePdfRoute(id, cmr, routeText), build, routeText);
}

void TfrmNLSeznam::BitBtn7Click(bool cmr)
{
    if (m_dmNL.taNLSeznam.IsEmpty())
        return;
    TWordExport settings;
    settings.templateDir = TemplateDir;
    settings.outputDir = DocumentDir;
    settings.language = m_language;
    settings.text = [this](const QString& key) { return text(key, u"word-export"_s); };
    ExportNoteToWord(m_source, currentNote(), cmr, true, settings);
    AdvStringGrid1->setFocus();
}

void TfrmNLSeznam::SpeedButton1Click(bool archive)
{
    platform::TTable& notes = m_dmNL.taNLSeznam;
    notes.Close();
    // The table is switched by reopening it on the other file.
    notes.SetTableName(archive ? kArchiveTable : kLiveTable);
    notes.Open();
    m_archiveShown = archive;
    (archive ? SpeedButton2 : SpeedButton1)->setChecked(true);
    FillGrid();
    QPalette palette = this->palette();
    // The archive view paints the window red; the live view returns to the application's window
    // colour.
    palette.setColor(QPalette::Window, archive ? QColor(Qt::red) : QApplication::palette().color(QPalette::Window));
    setPalette(palette);
    setAutoFillBackground(true);
    // New, Edit, Delete, Archive and Mark are disabled while the archive is shown.
    for (QWidget* live : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, SpeedButton3})
        live->setEnabled(!archive);
    Oznait1->setEnabled(!archive);
}

void TfrmNLSeznam::SpeedButton3Click()
{
    // Archiving runs only from the live view and only after confirmation.
    if (m_archiveShown ||
        !core::AskOkCancel(text(u"SArchivQuestion1"_s, kList, u"\n"_s), core::Run().YesCaption, core::Run().NoCaption, QString()))
        return;
    platform::TTable& notes = m_dmNL.taNLSeznam;
    platform::TTable& archive = m_dmNL.taArchiv;
    const QString current = currentNote();
    int marked = 0;
    // Counts the marked notes; with none, the current note alone is offered for archiving and
    // marked on confirmation.
    for (notes.First(); !notes.Eof(); notes.Next())
        marked += notes.FieldByName(u"MARK"_s)->AsBoolean() ? 1 : 0;
    if (marked == 0) {
        if (!findNote(current) ||
            !core::AskOkCancel(platform::formatReportText(text(u"SArchivQuestion2"_s, kList, u"\n"_s), {current}),
                               core::Run().YesCaption, core::Run().NoCaption, QString()))
            return;
        notes.Edit();
        notes.FieldByName(u"MARK"_s)->SetAsBoolean(true);
        notes.Post();
    }
    archive.SetDatabaseName(core::Run().DatabaseDir);
    archive.Open();
    // The bar counts every live row, marked or not, since each step of the loop advances it.
    AdvProgress1->setRange(0, notes.RecordCount());
    AdvProgress1->setValue(0);
    AdvProgress1->show();
    // Every marked note is in the archive before the first one leaves the live notes. A number the
    // archive holds already stays live: two archived notes of one number would share their items.
    QStringList kept;
    for (notes.First(); !notes.Eof(); notes.Next()) {
        const QString id = notes.FieldByName(u"ID"_s)->AsString().trimmed();
        // A marked note whose number the archive already holds is kept live, still marked, and
        // listed afterwards.
        if (notes.FieldByName(u"MARK"_s)->AsBoolean() && NoteNumberArchived(m_dmNL.qrTemp, id)) {
            kept << id;
        } else if (notes.FieldByName(u"MARK"_s)->AsBoolean()) {
            archive.Append();
            // Fields are copied by name into the archive row, skipping fields the archive lacks
            // and null values.
            for (int i = 0; i < notes.FieldCount(); ++i) {
                const platform::TField* from = notes.Fields(i);
                if (platform::TField* to = archive.FindField(from->FieldName()); to && !from->IsNull())
                    to->SetAsString(from->AsString());
            }
            // The archive row never carries a mark.
            archive.FieldByName(u"MARK"_s)->SetAsBoolean(false);
            archive.Post();
        }
        AdvProgress1->setValue(AdvProgress1->value() + 1);
    }
    // The archive is flushed before any live row is deleted.
    archive.FlushBuffers();
    notes.First();
    // Next is called only for rows that stay, so the loop moves on after each delete without
    // calling it.
    while (!notes.Eof()) {
        if (notes.FieldByName(u"MARK"_s)->AsBoolean() &&
            !kept.contains(notes.FieldByName(u"ID"_s)->AsString().trimmed()))
            notes.Delete();
        else
            notes.Next();
    }
    AdvProgress1->hide();
    archive.Close();
    FillGrid();
    // Notes kept because of a duplicate archived number are named in one message, separated by
    // commas.
    if (!kept.isEmpty())
        platform::ShowMessage(
            platform::formatReportText(text(u"SArchivDuplicate"_s, kList, u"\n"_s), {kept.join(u", "_s)}));
}

}  // namespace consignment
