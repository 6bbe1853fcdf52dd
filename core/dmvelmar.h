// The main data module: the engine session and the datasets of the main program, for the whole run.
// Its tables know their files, tags and read-only flags from creation; the main window's start-up
// opens the reference tables in its own order and then calls PrepareTables.
#pragma once

#include "core/cipher.h"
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

    // Reference tables.
    platform::TTable taAdr;  // the current-substance cursor of the whole program; filtered by year
    platform::TTable taAdr2;  // an unfiltered second cursor for look-ups
    platform::TTable taLang;
    platform::TTable taOdkazy;
    platform::TTable taObal;
    platform::TTable taP3A;
    platform::TTable taP3B;
    platform::TTable taP04;
    platform::TTable taP07;
    platform::TTable taP08;
    platform::TTable taP10;
    platform::TTable taP12;
    platform::TTable taP15;
    platform::TTable taP20;
    platform::TTable taZkusTlak;
    platform::TTable taZU;
    platform::TTable taSpolNakl;
    platform::TTable ta411196;
    platform::TTable taRSVety;
    platform::TTable taRS;  // a second cursor on the phrase texts
    platform::TTable taSynonym;
    platform::TTable taVety;
    platform::TTable taPPPN;
    platform::TTable taPPPNC;
    platform::TTable taMD;
    platform::TTable taMDLatky;
    platform::TTable taMDStaty;
    platform::TTable taERG;
    platform::TTable taERGLatky;
    platform::TTable taIMDG;
    platform::TTable taDistances;
    platform::TTable taChem;
    platform::TTable taChemSyn;
    platform::TTable taLookup;
    platform::TTable taPVety;

    platform::TQuery qrAdd;     // column tests and statements of the upgrade
    platform::TTable taDB;      // work table of the upgrade and the update; its user sets TableName
    platform::TQuery qrUpdate;  // statements of the online update
    platform::TQuery qrADR;     // the classification-tree view sets its SQL
    platform::TQuery qrPPPN;    // written-instruction queries
    platform::TQuery taProtDopr;  // look-ups of the suggestion edits of the inspection protocol
    platform::TQuery taQuery;   // the query of QueryValue and QueryRow

    TCipherManager cm1;  // the data cipher of the reference tables

    // Points every dataset at DatabaseDir (an open one already there stays open) and hooks the
    // main window to the scrolls of taAdr and taVety.
    void PrepareTables(platform::TDataSet::TDataSetNotifyEvent adrAfterScroll,
                       platform::TDataSet::TDataSetNotifyEvent vetyAfterScroll);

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
    void defineTable(platform::TTable& table, const char* name, const char* file, const char* tag, bool readOnly);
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
