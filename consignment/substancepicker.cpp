/*
 * Shows the substance table taADR in a read-only table view through a model that maps view rows to
 * table rows and reads the name column in the chosen language on demand, caching each decoded
 * name. Choosing a row moves the table's cursor to that entry and emits SubstanceChanged. Typed
 * digits seek by UN number and letters seek by name, and keys less than 500 ms apart join into one
 * search. The table's index switches between number order and name order, and Reload must follow
 * each change of cursor or order so that the view's rows match the table.
 */
#include "consignment/substancepicker.h"

#include "consignment/dmnl.h"
#include "core/config.h"
#include "core/runstate.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>

namespace consignment {

using namespace Qt::Literals::StringLiterals;

namespace {

// Column 1 has no field; its text comes from the language column through name().
const QStringList kColumns{u"CISLO"_s, QString(), u"P3A"_s, u"P3B"_s, u"P4"_s, u"P5"_s};
const QStringList kNameTags{u"CZ"_s, u"SK"_s, u"DE"_s, u"EN"_s, u"FR"_s};

// The version of the year in use, as text; it is the first part of the number key.
QString yearText()
{
    return QString::number(core::RegVersions[core::Run().RegVersionIndex]);
}

}  // namespace

// The rows of taADR in its current order; names are deciphered once a row is shown.
class TSubstancePicker::TModel : public QAbstractTableModel {
public:
    TModel(TdmNL& dmNL, TSubstancePicker& owner) : m_dmNL(dmNL), m_owner(owner) {}

    void reload()
    {
        beginResetModel();
        // An inactive table shows no rows. The name cache is cleared because the same row numbers
        // may now hold other entries.
        m_rows = m_dmNL.taADR.Active() ? m_dmNL.taADR.visibleRows() : std::vector<int>{};
        m_names.clear();
        endResetModel();
    }
    // Linear search; -1 when the table row is not shown.
    int modelRowOf(int row) const
    {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i] == row)
                return int(i);
        return -1;
    }
    int dataSetRow(int modelRow) const { return m_rows.at(size_t(modelRow)); }
    // Cached per table row; a missing language column gives an empty name, and that empty name is
    // cached too.
    QString name(int row) const
    {
        if (const auto it = m_names.constFind(row); it != m_names.cend())
            return *it;
        const platform::TField* column = m_dmNL.taADR.FindField(m_owner.GridLanguage());
        const QString plain =
            column ? m_dmNL.cm1.DecodeString(m_dmNL.taADR.valueAt(row, column->Index()).toString()).trimmed() : QString();
        m_names.insert(row, plain);
        return plain;
    }
    void clearNames() { m_names.clear(); }
    void setHeaders(const QStringList& titles)
    {
        m_headers = titles;
        emit headerDataChanged(Qt::Horizontal, 0, int(kColumns.size()) - 1);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(kColumns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const int row = m_rows.at(size_t(index.row()));
        if (index.column() == 1)
            return name(row);
        const platform::TField* field = m_dmNL.taADR.FindField(kColumns.at(index.column()));
        return field ? m_dmNL.taADR.valueAt(row, field->Index()).toString().trimmed() : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Without titles, the header falls back to the field name, which is empty for column 1.
        return section < m_headers.size() ? m_headers.at(section) : kColumns.value(section);
    }

private:
    TdmNL& m_dmNL;
    TSubstancePicker& m_owner;
    std::vector<int> m_rows;
    QStringList m_headers;
    mutable QHash<int, QString> m_names;
};

TSubstancePicker::TSubstancePicker(TdmNL& dmNL, QWidget* parent, TClock clock)
    : QTableView(parent), m_dmNL(dmNL), m_model(new TModel(dmNL, *this)), m_clock(std::move(clock))
{
    // Tests may pass their own clock; otherwise a timer shared by the lambda measures
    // milliseconds.
    if (!m_clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
    // Starts 1000 ms in the past, so the first key always starts a new search.
    m_lastKey = m_clock() - 1000;
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(0, 50);
    setColumnWidth(1, 280);
    // m_selecting stops the selection made by selectCurrent from calling pickRow and seeking
    // again.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!m_selecting && current.isValid())
            pickRow(current.row());
    });
    // Only the first two columns sort: column 0 by number, column 1 by name.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column > 1)
            return;
        m_dmNL.taADR.SetIndexName(column == 0 ? u"CISLO"_s : NameOrder());
        Reload();
    });
}

void TSubstancePicker::SetHeaders(const QStringList& titles)
{
    m_model->setHeaders(titles);
}

QString TSubstancePicker::NameOrder() const
{
    // An unknown code falls back to Czech, e.g. "PL" gives "NAZEV_CZ".
    return u"NAZEV_"_s + (kNameTags.contains(m_language) ? m_language : u"CZ"_s);
}

void TSubstancePicker::SetGridLanguage(const QString& code)
{
    m_language = code;
    m_model->clearNames();
    // The order switches only when the list is in name order, so a number order is kept.
    if (m_dmNL.taADR.Active() && m_dmNL.taADR.IndexName() != u"CISLO"_s)
        m_dmNL.taADR.SetIndexName(NameOrder());
    Reload();
}

void TSubstancePicker::Reload()
{
    m_model->reload();
    selectCurrent();
}

void TSubstancePicker::selectCurrent()
{
    platform::TTable& adr = m_dmNL.taADR;
    if (!adr.Active() || adr.IsEmpty())
        return;
    const int modelRow = m_model->modelRowOf(adr.currentRow());
    if (modelRow < 0)
        return;
    m_selecting = true;
    setCurrentIndex(m_model->index(modelRow, 0));
    scrollTo(currentIndex());
    m_selecting = false;
}

void TSubstancePicker::pickRow(int modelRow)
{
    platform::TTable& adr = m_dmNL.taADR;
    // The entry is looked up by version, number and NR in number order and the previous order is
    // then set again, so the cursor lands on the clicked record while the list keeps its order.
    const int row = m_model->dataSetRow(modelRow);
    const auto value = [&](const char* field) { return adr.valueAt(row, adr.FieldByName(QLatin1String(field))->Index()); };
    const QString order = adr.IndexName();
    adr.SetIndexName(u"CISLO"_s);
    adr.FindKey({value("VERSION"), value("CISLO"), value("NR")});
    adr.SetIndexName(order);
    emit SubstanceChanged();
}

void TSubstancePicker::SeekUN(const QString& un, const QString& nr)
{
    platform::TTable& adr = m_dmNL.taADR;
    if (!adr.Active())
        return;
    const QString order = adr.IndexName();
    adr.SetIndexName(u"CISLO"_s);
    // The year is part of the key: a number alone would land on the first year's entry.
    adr.FindNearest({yearText(), un.toUpper(), nr});
    // After the seek, the list goes to name order unless number order was already in use.
    if (order != u"CISLO"_s)
        adr.SetIndexName(NameOrder());
    // A number past the last entry leaves the cursor on the last one.
    if (adr.Eof())
        adr.Last();
    selectCurrent();
    emit SubstanceChanged();
}

void TSubstancePicker::SeekName(const QString& text)
{
    platform::TTable& adr = m_dmNL.taADR;
    if (!adr.Active())
        return;
    // Name search always leaves the list in name order.
    adr.SetIndexName(NameOrder());
    adr.FindNearest({text.toUpper()});
    if (adr.Eof())
        adr.Last();
    Reload();
    emit SubstanceChanged();
}

void TSubstancePicker::TypeKey(QChar c)
{
    // Control characters and space are ignored.
    if (c <= QLatin1Char(' '))
        return;
    const bool digit = c.isDigit();
    // Switching between digits and letters starts a new search.
    if (digit != m_digits)
        m_typed.clear();
    m_digits = digit;
    const qint64 now = m_clock();
    // "1" followed by "2" 300 ms later searches "12"; 700 ms later it searches just "2".
    m_typed = now - m_lastKey < 500 ? m_typed + c : QString(c);
    m_lastKey = now;
    if (digit) {
        // A number seeks in number order, then the list returns to the name order.
        SeekUN(m_typed);
        // SeekUN keeps number order when it was already in use, so name order is set here
        // explicitly.
        m_dmNL.taADR.SetIndexName(NameOrder());
        Reload();
    } else {
        SeekName(m_typed);
    }
}

QString TSubstancePicker::CurrentName() const
{
    const platform::TTable& adr = m_dmNL.taADR;
    return adr.Active() && adr.currentRow() > 0 ? m_model->name(adr.currentRow()) : QString();
}

void TSubstancePicker::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // One printable character without Ctrl goes to the typing search; arrows and other keys go to
    // the view.
    if (text.size() == 1 && text.at(0) > QLatin1Char(' ') && !(event->modifiers() & Qt::ControlModifier)) {
        TypeKey(text.at(0));
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace consignment
