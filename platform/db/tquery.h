// A local SQL statement over the dBase tables of a folder (the engine's dialect, see sqldialect.h).
// Open runs a SELECT and keeps its rows; ExecSQL runs anything else, DDL natively on the engine.
// Parameters (":name" in the text) carry every value that comes from a user or a table, so that a
// quote in such a text is just a character. With RequestLive, a SELECT over one table can be edited
// and posted row by row into that table.
#pragma once

#include "platform/db/tdataset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {

class DbfTable;
class TSession;

class TParam {
public:
    explicit TParam(const QString& name = {}) : m_name(name) {}
    const QString& Name() const { return m_name; }
    const QVariant& Value() const { return m_value; }
    void SetValue(const QVariant& value) { m_value = value; }
    void SetAsString(const QString& value) { m_value = value; }
    void SetAsInteger(int value) { m_value = value; }
    void SetAsFloat(double value) { m_value = value; }
    void SetAsBoolean(bool value) { m_value = value; }
    void Clear() { m_value = QVariant(); }

private:
    QString m_name;
    QVariant m_value;
};

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* parent = nullptr, TSession* session = nullptr);
    ~TQuery() override;

    const QString& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& folder);

    // The statement; the lines are joined with line breaks. SetSQL closes the query and forgets the
    // parameter values of the previous statement.
    QStringList& SQL() { return m_sql; }
    const QStringList& SQL() const { return m_sql; }
    void SetSQL(const QString& text);

    TParam& ParamByName(const QString& name);
    // Sets several parameters at once.
    void SetParams(const QVariantHash& values);

    bool RequestLive() const { return m_requestLive; }
    void SetRequestLive(bool live);

    // Runs a statement that returns no rows.
    void ExecSQL();
    // Rows that the last ExecSQL inserted, changed or deleted.
    int RowsAffected() const { return m_rowsAffected; }

    int RecNo() { return position(); }

protected:
    void internalOpen() override;
    void internalClose() override;
    int rowCount() const override { return int(m_order.size()); }
    int rowAt(int position) const override { return m_order[size_t(position)]; }
    int positionOfRow(int row) const override;
    QVariant rowValue(int row, int field) const override { return m_rows[size_t(row - 1)][size_t(field)]; }
    int internalPost(int row, const std::vector<QVariant>& values, const std::vector<bool>& modified) override;
    void internalDelete(int row) override;
    void internalRefresh() override;
    void checkCanModify() const override;

private:
    struct Translation;
    void run(bool select);
    template <typename TableFor>
    bool translationCurrent(const QString& text, const QString& folder, TableFor& tableFor);
    void rebuildPositions();

    TSession* m_session;
    QString m_databaseName;
    QStringList m_sql;
    QHash<QString, TParam> m_params;
    bool m_requestLive = false;
    int m_rowsAffected = 0;
    std::vector<std::vector<QVariant>> m_rows;  // by row number - 1
    std::vector<int> m_order;                    // row numbers of the live rows, in result order
    std::vector<int> m_positions;                // row number - 1 -> position, -1 when deleted
    std::vector<int> m_recNos;                   // live query: record number of each row
    std::shared_ptr<DbfTable> m_liveTable;       // live query: the table it edits
    std::vector<int> m_liveFields;               // live query: table column of each field, or -1
    std::unique_ptr<Translation> m_translation;  // of the last statement run
};

}  // namespace platform
