// Translation of the local SQL dialect the system writes into SQLite SQL.
// Table names come as file names ("nl.dbf", "P200-1.dbf", nl_pol) and become virtual-table names;
// double-quoted texts are literals unless they name a table or follow a qualifier (p."VALUE");
// a backslash escapes the next character inside '...' texts; true/false become 1/0; columns that are SQLite keywords (ORDER, GROUP, INDEX, LIMIT, DESC) are
// quoted; ORDER BY sorts text with the Czech collation. DDL is parsed into a command for the engine.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace platform {

class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SqlKind { Select, Insert, Update, Delete, AlterTableAdd, CreateTable, CreateIndex };

// One column of CREATE TABLE or ALTER TABLE ... ADD, in dBase terms.
struct SqlColumnDef {
    QString name;
    char type = 'C';  // C, N, F, L, D, M
    int width = 0;
    int decimals = 0;
};

struct TranslatedSql {
    SqlKind kind = SqlKind::Select;
    QString sql;             // SQLite text (statements that return or change rows)
    QStringList tables;      // virtual-table names the text refers to, each once, in order of appearance
    QStringList tableFiles;  // the file names as written, parallel to tables
    QStringList params;      // parameter names (":name" in the text), each once, in order
    // A SELECT of the rows of its tables as they are: no grouping, aggregates, DISTINCT or compounds
    // (a live query needs one such row per record).
    bool plainRows = true;

    // DDL
    QString ddlTable;  // file name as written
    std::vector<SqlColumnDef> columns;
    QString indexName;
    QStringList indexColumns;
};

// The virtual-table name of a file name as the dialect writes it: lower case, without folder and ".dbf".
QString sqlTableKey(const QString& fileName);

// columnsOf(file name as written) gives the column names of a referenced table (for quoting keyword-named columns);
// it is called only for statements that are not DDL. Throws SqlError on text it cannot read.
TranslatedSql translateSql(const QString& text, const std::function<QStringList(const QString&)>& columnsOf);

}  // namespace platform
