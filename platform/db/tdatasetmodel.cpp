/*
 * Turns a dataset's visible rows into a flat Qt table model. m_rows holds the dataset row numbers
 * that passed the filter, in the current order, as of the last reload, and a model row is a
 * position in that list. dataSetChanged resets the whole model, while rowChanged repaints a single
 * row. Columns, headers and cell values are read from the dataset live, so they report nothing
 * while it is closed.
 */
#include "platform/db/tdatasetmodel.h"

namespace platform {

TDataSetModel::TDataSetModel(TDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    connect(dataSet, &TDataSet::dataSetChanged, this, &TDataSetModel::reload);
    // A posted row that the list does not hold, such as one just appended, changes the row count,
    // so it needs a full reset rather than dataChanged.
    connect(dataSet, &TDataSet::rowChanged, this, [this](int row) {
        const auto it = std::find(m_rows.begin(), m_rows.end(), row);
        if (it == m_rows.end())
            return reload();
        const int r = int(it - m_rows.begin());
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    });
    reload();
}

void TDataSetModel::reload()
{
    beginResetModel();
    // m_dataSet is a QPointer, so once the dataset is destroyed it reads null and the model shows
    // no rows.
    m_rows = m_dataSet ? m_dataSet->visibleRows() : std::vector<int>();
    endResetModel();
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataSet || !m_dataSet->Active() ? 0 : m_dataSet->FieldCount();
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataSet || !m_dataSet->Active() || size_t(index.row()) >= m_rows.size() ||
        index.column() >= m_dataSet->FieldCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_dataSet->valueAt(m_rows[size_t(index.row())], index.column());
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_dataSet || !m_dataSet->Active() ||
        section >= m_dataSet->FieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_dataSet->Fields(section)->FieldName();
}

int TDataSetModel::currentModelRow() const
{
    if (!m_dataSet)
        return -1;
    // A linear search over the list; -1 when the current row is filtered out, or when there is no
    // current row (0).
    const auto it = std::find(m_rows.begin(), m_rows.end(), m_dataSet->currentRow());
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

}  // namespace platform
