// The main data module: the engine session and the datasets of the main program. This holds the
// work components of the user-table upgrade and of the one-value queries; the reference tables
// join it with the start-up.
#pragma once

#include "platform/dbase/dbffield.h"
#include "platform/db/tquery.h"
#include "platform/db/tsession.h"
#include "platform/db/ttable.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>

namespace core {

class Tdm : public QObject {
    Q_OBJECT
public:
    explicit Tdm(QObject* parent = nullptr);

    platform::TSession& Session;
    platform::TQuery qrAdd;    // column tests and statements of the upgrade
    platform::TTable taDB;     // work table of the upgrade; its user sets TableName
    platform::TQuery taQuery;  // the query of QueryValue and QueryRow

    // The database folder the upgrade works in (the datasets get theirs with the start-up).
    const QString& databaseDir() const { return m_databaseDir; }
    void setDatabaseDir(const QString& folder) { m_databaseDir = folder; }

    // The first field of the first row as text, through taQuery in its folder; empty when there is
    // no row or field. Values a user typed or a table holds go in as parameters (":name").
    QString QueryValue(const QString& sql, const QVariantHash& params = {});
    // The texts of the first row's fields, in order; returns their count (0 and an empty list when
    // there is no row).
    int QueryRow(const QString& sql, QStringList& values, const QVariantHash& params = {});

    // Brings the user tables to the current layout: adds missing columns, widens narrow ones and
    // creates the archive of notes. A current database is not touched.
    void UpgradeUserTables();

private:
    bool columnMissing(const QString& select, const QString& column);
    void addColumnIfMissing(const QString& select, const QString& column, const QString& statement);
    int declaredWidth(const QString& table, const QString& column);
    void widen(const QString& column, int width, bool reopen);

    QString m_databaseDir;
};

// A new definition of one column: members left empty keep the column's current value.
struct TFieldChange {
    QString name;
    std::optional<platform::DbfFieldType> type;
    int length = 0;
    int precision = -1;
};

// Changes one column of a table opened exclusive (values kept, deleted records dropped) and closes
// the table.
void RestructureField(platform::TTable& table, const platform::TField& field, const TFieldChange& change);

}  // namespace core
