// A Qt table model over a dataset, for grids and reports: one row per row that passes the filter,
// one column per field. It follows the dataset's change signals (reset on dataSetChanged, a row
// update on rowChanged), so a dataset under DisableControls costs the view nothing.
#pragma once

#include "platform/db/tdataset.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace platform {

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSet* dataSet, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The model row of the dataset's current row, -1 when it is not shown.
    int currentModelRow() const;
    // The dataset row (record number of a table) shown in a model row.
    int dataSetRow(int modelRow) const { return m_rows.at(size_t(modelRow)); }

private:
    void reload();

    QPointer<TDataSet> m_dataSet;
    std::vector<int> m_rows;
};

}  // namespace platform
