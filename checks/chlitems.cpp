/*
 * Edits the substance rows of one check list. The upper grid shows the rows already stored, the
 * lower one lists the ADR table's substances in a chosen language, and a help panel links to
 * regulation 1.2.1. Adding copies a substance from the ADR table into the check list with
 * AppendChlItem and appends it to the stored grid; count and unit edits go back through
 * SetChlItemQuantity, deletions through DeleteChlItem. Each of these writes happens at once, keyed
 * by CheckListID and by the item number kept in a hidden grid column. The substance list stays
 * empty until SetLanguage or a language button reads it.
 */
#include "checks/chlitems.h"

#include "checks/chltables.h"
#include "consignment/dmnl.h"
#include "consignment/formedge.h"
#include "core/companions.h"
#include "core/config.h"
#include "core/dmvelmar.h"
#include "core/langtext.h"
#include "core/strutil.h"
#include "platform/messagebox.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace checks {

using namespace Qt::Literals::StringLiterals;

namespace {

// LANG section from which text() takes every caption of this window.
const QString kSection = u"checklist"_s;
// The language buttons in their order; their tags index this list.
const QStringList kButtonLanguages{u"CZ"_s, u"EN"_s, u"FR"_s, u"DE"_s, u"SK"_s, u"PL"_s};
// Background of recorded rows whose ADR row has an empty P15 value.
const QColor kNoCategory(0xFF, 0xCC, 0xCC);
// Type-ahead window: keys at 0 and 300 ms build one search text, while a key at 900 ms (600 ms
// after the last) starts a new one.
constexpr qint64 kTypeAheadMs = 500;

// Default clock: milliseconds since its first call, from a monotonic timer started on that first
// call.
qint64 steadyMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

}  // namespace

// An empty clock falls back to steadyMs, so the type-ahead timing works without a caller-supplied
// clock.
TfrmChlItems::TfrmChlItems(core::Tdm& dm, consignment::TdmNL& dmNL, const TChlRun& run, QWidget* parent, TClock clock)
    : platform::TDialogForm(parent), m_dm(dm), m_dmNL(dmNL), m_run(run), m_clock(clock ? std::move(clock) : TClock(steadyMs))
{
    setObjectName(u"frmChlItems"_s);
    resize(980, 660);
    createComponents();
    // Default prompt for the UN search; it returns false when the dialog is cancelled and hands
    // back the typed text through the reference.
    AskUnNumber = [this](QString& answer) {
        bool ok = false;
        answer = QInputDialog::getText(this, text(u"SSearchUnTitle"_s), text(u"SSearchUnPrompt"_s), QLineEdit::Normal,
                                       QString(), &ok);
        return ok;
    };
    // The NL tables are opened only when they are still closed, since readSubstances and the
    // writes below need them.
    if (!m_dmNL.Opened)
        m_dmNL.OpenTables();
}

void TfrmChlItems::createComponents()
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 1);

    GroupBox2 = CreateComponent<QGroupBox>(u"GroupBox2"_s, this);
    auto* recorded = new QVBoxLayout(GroupBox2);
    StringGrid1 = CreateComponent<QTableWidget>(u"StringGrid1"_s, GroupBox2);
    // The columns are UN, name, class, class code, case class, count, unit and the item number.
    // The last is hidden and is the key for edits and deletes.
    StringGrid1->setColumnCount(8);
    StringGrid1->setColumnHidden(colItem, true);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    recorded->addWidget(StringGrid1);
    btnDelete = CreateComponent<QPushButton>(u"btnDelete"_s, GroupBox2);
    recorded->addWidget(btnDelete, 0, Qt::AlignLeft);
    left->addWidget(GroupBox2, 1);
    // Only the count column is written back. appendGridRow and StringGrid1AfterEdit block this
    // grid's signals while they set cells, so only user edits arrive here.
    connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (column == colCount)
            consignment::RunGuarded([&] { StringGrid1AfterEdit(row); });
    });

    GroupBox3 = CreateComponent<QGroupBox>(u"GroupBox3"_s, this);
    GroupBox3->setTitle(u"ADR"_s);
    auto* pick = new QVBoxLayout(GroupBox3);
    auto* flags = new QHBoxLayout;
    // Six auto-exclusive buttons, one checked at a time; each one's tag is its index in
    // kButtonLanguages.
    for (int tag = 0; tag < 6; ++tag) {
        const QString code = kButtonLanguages[tag];
        auto* button = CreateComponent<QToolButton>(u"btnLang"_s + code, GroupBox3);
        button->setText(code);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setAutoRaise(true);
        platform::SetTag(button, tag);
        connect(button, &QToolButton::clicked, this,
                [this, tag] { consignment::RunGuarded([&] { btnLangClick(tag); }); });
        flags->addWidget(button);
        LanguageButtons.push_back(button);
    }
    flags->addStretch();
    pick->addLayout(flags);
    dbgSeznam = CreateComponent<QTableWidget>(u"dbgSeznam"_s, GroupBox3);
    dbgSeznam->setColumnCount(6);
    dbgSeznam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSeznam->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgSeznam->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgSeznam->verticalHeader()->hide();
    dbgSeznam->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Printable key presses on the list are caught in eventFilter for the type-ahead search.
    dbgSeznam->installEventFilter(this);
    // Header clicks sort by number (column 0) or by name (column 1); other columns are ignored in
    // dbgSeznamTitleClick.
    connect(dbgSeznam->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { consignment::RunGuarded([&] { dbgSeznamTitleClick(column); }); });
    connect(dbgSeznam, &QTableWidget::cellDoubleClicked, this,
            [this] { consignment::RunGuarded([&] { btnAddClick(); }); });
    pick->addWidget(dbgSeznam, 1);
    auto* buttons = new QHBoxLayout;
    for (auto [button, name] : {std::pair{&btnAdd, "btnAdd"}, {&btnHledat, "btnHledat"}}) {
        *button = CreateComponent<QPushButton>(QLatin1String(name), GroupBox3);
        buttons->addWidget(*button);
    }
    buttons->addStretch();
    for (auto [button, name] : {std::pair{&btnUlozit, "btnUlozit"}, {&btnZpet, "btnZpet"}}) {
        *button = CreateComponent<QPushButton>(QLatin1String(name), GroupBox3);
        buttons->addWidget(*button);
    }
    pick->addLayout(buttons);
    left->addWidget(GroupBox3, 1);
    connect(btnAdd, &QPushButton::clicked, this, [this] { consignment::RunGuarded([&] { btnAddClick(); }); });
    connect(btnHledat, &QPushButton::clicked, this, [this] { consignment::RunGuarded([&] { btnHledatClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { consignment::RunGuarded([&] { btnDeleteClick(); }); });
    // Save and Back only close the dialog. Every add, edit and delete has already been written,
    // and Back does not undo them.
    connect(btnUlozit, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);

    GroupBox1 = CreateComponent<QGroupBox>(u"GroupBox1"_s, this);
    GroupBox1->setFixedWidth(230);
    auto* help = new QVBoxLayout(GroupBox1);
    for (auto [label, name] : {std::pair{&lblHelp1, "lblHelp1"}, {&lblHelp2, "lblHelp2"}, {&lblHelp3, "lblHelp3"},
                               {&lblUnits, "lblUnits"}}) {
        *label = CreateComponent<QLabel>(QLatin1String(name), GroupBox1);
        (*label)->setWordWrap(true);
        help->addWidget(*label);
    }
    help->addStretch();
    lblHelp3->setCursor(Qt::PointingHandCursor);
    lblHelp3->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The link opens regulation 1.2.1 for the window's language and the run's year, passing the
    // SCompanionNotStarted text along.
    connect(lblHelp3, &QLabel::linkActivated, this, [this] {
        consignment::RunGuarded([&] {
            core::OpenRegulation(u"1.2.1"_s, m_language, m_run.year(), QString(), -1,
                                 core::LangText(m_dm.taLang, u"SCompanionNotStarted"_s, u"companions"_s, m_language));
        });
    });
    layout->addWidget(GroupBox1);
}

QString TfrmChlItems::text(const QString& key) const
{
    return core::LangText(m_dm.taLang, key, kSection, m_language);
}

// Relabels every caption, then checks the language's button and calls btnLangClick directly,
// because setChecked does not emit clicked. A language missing from kButtonLanguages gives indexOf
// -1, clamped to 0, so "XX" falls back to CZ, while "SK" selects tag 4.
void TfrmChlItems::SetLanguage(const QString& language)
{
    m_language = language;
    setWindowTitle(text(u"STitleItem"_s));
    GroupBox2->setTitle(text(u"SList"_s));
    const QStringList recordedHeaders{text(u"SUN"_s),        text(u"SName"_s),  text(u"SClass"_s), text(u"SClassCode"_s),
                                      text(u"SCaseClass"_s), text(u"SCount"_s), text(u"SUnit"_s),  QString()};
    StringGrid1->setHorizontalHeaderLabels(recordedHeaders);
    dbgSeznam->setHorizontalHeaderLabels(
        {text(u"SUN"_s), text(u"SName"_s), text(u"SClass"_s), text(u"SClassCode"_s), text(u"SCaseClass"_s), text(u"SMarks"_s)});
    btnDelete->setText(text(u"SDelete"_s));
    btnAdd->setText(text(u"SAdd"_s));
    btnHledat->setText(text(u"SSearch"_s));
    btnUlozit->setText(text(u"SSave"_s));
    btnZpet->setText(text(u"SBack"_s));
    GroupBox1->setTitle(text(u"SHelp"_s));
    lblHelp1->setText(text(u"SHelp1"_s));
    lblHelp2->setText(text(u"SHelp2"_s));
    // The caption is HTML-escaped so that characters such as < in a translation cannot break the
    // link markup.
    lblHelp3->setText(u"<a href=\"1.2.1\">"_s + text(u"SHelp3"_s).toHtmlEscaped() + u"</a>"_s);
    lblUnits->setText(text(u"SUnits"_s));
    const int tag = std::max(0, int(kButtonLanguages.indexOf(language)));
    LanguageButtons[size_t(tag)]->setChecked(true);
    btnLangClick(tag);
}

// Rereads every row of taADR, in CISLO index order, into m_substances. The name comes from the
// column named by ListLanguage, decoded through cm1; all values are trimmed.
void TfrmChlItems::readSubstances()
{
    platform::TTable& adr = m_dmNL.taADR;
    adr.SetIndexName(u"CISLO"_s);
    m_substances.clear();
    for (adr.First(); !adr.Eof(); adr.Next()) {
        const auto f = [&](const QString& name) { return adr.FieldByName(name)->AsString().trimmed(); };
        TSubstanceRow r{f(u"CISLO"_s), f(u"NR"_s), m_dm.cm1.DecodeString(adr.FieldByName(ListLanguage)->AsString()).trimmed(),
                        {}, f(u"P3A"_s), f(u"P3B"_s), f(u"P4"_s), f(u"P5"_s)};
        // The names' own order: the key columns of the table need not be filled.
        r.nameKey = core::UpperCaseCz(r.name);
        m_substances.push_back(r);
    }
}

// A stable sort, so rows with equal keys keep their previous order. By number it compares (cislo,
// nr) as strings; by name it compares the Czech upper-case keys. The mode is remembered so that a
// language switch keeps it.
void TfrmChlItems::orderBy(bool byNumber)
{
    m_byNumber = byNumber;
    std::stable_sort(m_substances.begin(), m_substances.end(), [byNumber](const TSubstanceRow& a, const TSubstanceRow& b) {
        return byNumber ? std::tie(a.cislo, a.nr) < std::tie(b.cislo, b.nr) : a.nameKey < b.nameKey;
    });
}

// Rebuilds the grid from m_substances, so grid row i is substance i. That is why currentRow may
// index m_substances only after each reorder has been shown. An out-of-range select, as with an
// empty list, selects nothing.
void TfrmChlItems::showSubstances(int select)
{
    dbgSeznam->setRowCount(int(m_substances.size()));
    for (int row = 0; row < int(m_substances.size()); ++row) {
        const TSubstanceRow& r = m_substances[size_t(row)];
        int column = 0;
        for (const QString& value : {r.cislo, r.name, r.p3a, r.p3b, r.p4, r.p5})
            dbgSeznam->setItem(row, column++, new QTableWidgetItem(value));
    }
    if (select >= 0 && select < dbgSeznam->rowCount())
        dbgSeznam->setCurrentCell(select, 0);
}

QString TfrmChlItems::CurrentSubstance() const
{
    const int row = dbgSeznam->currentRow();
    return row < 0 ? QString() : m_substances[size_t(row)].cislo;
}

// An unknown tag reads CZ. The selection survives the reread by matching the (UN, NR) pair,
// because one UN may appear with several NR values; without a match the first row is selected.
void TfrmChlItems::btnLangClick(int tag)
{
    ListLanguage = kButtonLanguages.value(tag, u"CZ"_s);
    const int row = dbgSeznam->currentRow();
    const QString un = row < 0 ? QString() : m_substances[size_t(row)].cislo;
    const QString nr = row < 0 ? QString() : m_substances[size_t(row)].nr;
    readSubstances();
    orderBy(m_byNumber);
    const auto found = std::find_if(m_substances.begin(), m_substances.end(),
                                    [&](const TSubstanceRow& r) { return r.cislo == un && r.nr == nr; });
    showSubstances(found == m_substances.end() ? 0 : int(found - m_substances.begin()));
}

// Keeps the selection by UN alone, so when a UN has several rows the first of them in the new
// order is selected.
void TfrmChlItems::dbgSeznamTitleClick(int column)
{
    if (column > 1)
        return;
    const QString un = CurrentSubstance();
    orderBy(column == 0);
    const auto found = std::find_if(m_substances.begin(), m_substances.end(), [&](const TSubstanceRow& r) { return r.cislo == un; });
    showSubstances(found == m_substances.end() ? 0 : int(found - m_substances.begin()));
}

// Digits and other characters build separate search texts: switching between them, or pausing for
// kTypeAheadMs, starts over. Typing 1 then 2 within 500 ms looks for the first UN not below "12"
// by string comparison. When no UN is that high, the last row is selected.
void TfrmChlItems::dbgSeznamKeyPress(QChar key)
{
    // Control characters and space never take part in the search.
    if (key <= u' ')
        return;
    const bool digit = key.isDigit();
    const qint64 now = m_clock();
    if (digit != m_typedDigits || now - m_lastKey >= kTypeAheadMs)
        m_typed.clear();
    m_typed += key;
    m_typedDigits = digit;
    m_lastKey = now;
    if (digit) {
        // The nearest entry by number; the grid then shows the names' order again, on that entry.
        orderBy(true);
        // The search runs in number order. The found (UN, NR) is then located again in name order,
        // so after a digit search the grid is always shown sorted by name.
        const auto nearest = std::find_if(m_substances.begin(), m_substances.end(),
                                          [&](const TSubstanceRow& r) { return r.cislo >= m_typed; });
        const TSubstanceRow found = nearest == m_substances.end() ? TSubstanceRow{} : *nearest;
        orderBy(false);
        const auto at = std::find_if(m_substances.begin(), m_substances.end(),
                                     [&](const TSubstanceRow& r) { return r.cislo == found.cislo && r.nr == found.nr; });
        showSubstances(at == m_substances.end() ? int(m_substances.size()) - 1 : int(at - m_substances.begin()));
        return;
    }
    orderBy(false);
    // Names are compared upper-cased the same way as nameKey, so "ace" and "ACE" find the same
    // row.
    const QString typed = core::UpperCaseCz(m_typed);
    const auto nearest = std::find_if(m_substances.begin(), m_substances.end(),
                                      [&](const TSubstanceRow& r) { return r.nameKey >= typed; });
    showSubstances(nearest == m_substances.end() ? int(m_substances.size()) - 1 : int(nearest - m_substances.begin()));
}

// Single printable keys are consumed here, which keeps the table's own key navigation out of the
// search. Arrows, Enter and other keys pass on.
bool TfrmChlItems::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgSeznam && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed[0] > u' ') {
            consignment::RunGuarded([&] { dbgSeznamKeyPress(typed[0]); });
            return true;
        }
    }
    return platform::TDialogForm::eventFilter(watched, event);
}

// Cancelling does nothing. Otherwise the list is sorted by number and the first UN not below the
// answer is selected, or the last row if none is. A message follows unless that UN matches
// exactly; on an empty list nothing is selected and the message still shows.
void TfrmChlItems::btnHledatClick()
{
    QString answer;
    if (!AskUnNumber(answer))
        return;
    answer = answer.trimmed();
    orderBy(true);
    const auto nearest = std::find_if(m_substances.begin(), m_substances.end(), [&](const TSubstanceRow& r) { return r.cislo >= answer; });
    showSubstances(nearest == m_substances.end() ? int(m_substances.size()) - 1 : int(nearest - m_substances.begin()));
    if (nearest == m_substances.end() || nearest->cislo != answer)
        platform::ShowMessage(text(u"SSearchUnError"_s));
}

// Signals are blocked so filling the row does not reach cellChanged and write back to the table.
// Only the count cell stays editable.
void TfrmChlItems::appendGridRow(const QString& un, const QString& name, const QString& p3a, const QString& p3b,
                                 const QString& p4, const QString& count, const QString& unit, int item, bool noCategory)
{
    const QSignalBlocker block(StringGrid1);
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    int column = 0;
    for (const QString& value : {un, name, p3a, p3b, p4, count, QString(), QString::number(item)}) {
        auto* cell = new QTableWidgetItem(value);
        if (column != colCount)
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setBackground(noCategory ? kNoCategory : QColor(Qt::white));
        StringGrid1->setItem(row, column++, cell);
    }
    auto* units = new QComboBox(StringGrid1);
    units->addItems({QString(), u"kg"_s, u"l"_s});
    // A unit not among the three entries leaves the combo on its empty first entry.
    units->setCurrentText(unit);
    StringGrid1->setCellWidget(row, colUnit, units);
    // The combo looks up its own row when its text changes, because deleting rows above it shifts
    // the row indexes, so an index captured here would go stale.
    connect(units, &QComboBox::currentTextChanged, this, [this, units] {
        for (int r = 0; r < StringGrid1->rowCount(); ++r)
            if (StringGrid1->cellWidget(r, colUnit) == units)
                consignment::RunGuarded([&] { StringGrid1AfterEdit(r); });
    });
}

// Sets CheckListID first, since every later add, edit and delete uses it. A stored row flagged
// pocetN shows the not-stated text instead of its number.
void TfrmChlItems::LoadItems(int checkListId)
{
    CheckListID = checkListId;
    StringGrid1->setRowCount(0);
    for (const TChlItem& r : ReadChlItems(m_dmNL, checkListId))
        appendGridRow(r.cislo, r.nazev, r.p3a, r.p3b, r.p4, r.pocetN ? text(u"SFindOutNo"_s) : QString::number(r.pocet),
                      r.unit, r.item, r.p15.isEmpty());
}

// Looks up the row whose VERSION is the run's year and whose CISLO and NR match; when there is
// none, nothing is added and nothing is shown. The stored row takes its name in the current list
// language. The item number returned by AppendChlItem goes into the hidden column, and the count
// starts as not stated with no unit.
void TfrmChlItems::AddSubstance(const QString& un, const QString& nr, const QString& p4, const QString& p3b, const QString& p3a)
{
    platform::TTable& adr = m_dmNL.taADR;
    adr.SetIndexName(u"CISLO"_s);
    adr.SetKey();
    adr.FieldByName(u"VERSION"_s)->SetAsString(m_run.yearText());
    adr.FieldByName(u"CISLO"_s)->SetAsString(un);
    adr.FieldByName(u"NR"_s)->SetAsString(nr);
    if (!adr.GotoKey())
        return;
    const auto f = [&](const QString& name) { return adr.FieldByName(name)->AsString().trimmed(); };
    TChlItem row;
    row.version = m_run.yearText();
    row.cislo = un;
    row.nr = nr;
    row.p15 = f(u"P15"_s);
    row.p3a = f(u"P3A"_s);
    row.p3b = f(u"P3B"_s);
    row.p4 = f(u"P4"_s);
    row.nazev = m_dm.cm1.DecodeString(adr.FieldByName(ListLanguage)->AsString()).trimmed();
    const int item = AppendChlItem(m_dmNL, CheckListID, row);
    appendGridRow(un, row.nazev, p3a, p3b, p4, text(u"SFindOutNo"_s), QString(), item, row.p15.isEmpty());
}

// Without a selected substance nothing is added.
void TfrmChlItems::btnAddClick()
{
    const int row = dbgSeznam->currentRow();
    if (row < 0)
        return;
    const TSubstanceRow& r = m_substances[size_t(row)];
    AddSubstance(r.cislo, r.nr, r.p4, r.p3b, r.p3a);
}

// The not-stated text, or a count that parses to 0 or less (such as "0" or "-3"), is stored as an
// empty quantity. The cell is reset to the not-stated text with signals blocked, so the reset does
// not run this method again. "25" with kg is stored as "25" and "kg".
void TfrmChlItems::StringGrid1AfterEdit(int row)
{
    QTableWidgetItem* count = StringGrid1->item(row, colCount);
    if (!count)
        return;
    const QString notStated = text(u"SFindOutNo"_s);
    QString typed = count->text().trimmed();
    if (typed == notStated || core::ParseInt(typed) <= 0) {
        typed.clear();
        const QSignalBlocker block(StringGrid1);
        count->setText(notStated);
    }
    const auto* units = qobject_cast<QComboBox*>(StringGrid1->cellWidget(row, colUnit));
    SetChlItemQuantity(m_dmNL, CheckListID, StringGrid1->item(row, colItem)->text().toInt(), typed,
                       units ? units->currentText() : QString());
}

// Deletes the stored row immediately, without confirmation, then removes it from the grid; with no
// selection nothing happens.
void TfrmChlItems::btnDeleteClick()
{
    const int row = StringGrid1->currentRow();
    if (row < 0)
        return;
    DeleteChlItem(m_dmNL, CheckListID, StringGrid1->item(row, colItem)->text().toInt());
    StringGrid1->removeRow(row);
}

}  // namespace checks
