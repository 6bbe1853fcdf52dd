/*
 * Runs an SQL text against the table files of a folder through SQLite. run translates the text,
 * caching the translation while the text, the folder and the tables' column counts stay the same.
 * It then registers each named table with the session's connection for that folder, binds the
 * parameters, and either executes the statement or reads every result row into m_rows.
 * Table-definition statements skip SQLite and act on the table files directly. m_order lists row
 * numbers in the current order and m_positions is its inverse. A live query on one table also
 * keeps each row's SQLite rowid as its record number, so posts and deletes write back to that
 * table.
 */
#include "platform/db/tquery.h"

#include "platform/dbase/dbftable.h"
#include "platform/db/dberror.h"
#include "platform/db/sqldialect.h"
#include "platform/db/tsession.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <sqlite3.h>

#include <map>

namespace platform {

namespace {

// Put in front of a live SELECT's columns to carry the rowid. It is read from column 0 and never
// becomes a field.
const char* const kRecNoColumn = "__RECNO";

// Statements name tables of their folder only: a name with a folder part (which an update's
// statements could carry) is refused rather than followed out of the folder.
const QString& plainFileName(const QString& name)
{
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        throw SqlError(QStringLiteral("Table name with a folder: %1").arg(name).toStdString());
    return name;
}

// Finalizes on every exit, including a throw; sqlite3_finalize accepts null when prepare never set
// a statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void bind(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (v.isNull())
        return void(sqlite3_bind_null(stmt, index));
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: sqlite3_bind_int64(stmt, index, v.toLongLong()); return;
    case QMetaType::Double: sqlite3_bind_double(stmt, index, v.toDouble()); return;
    case QMetaType::QDate: {
        // Dates are bound as ISO text, which columnValue parses back for ftDate columns.
        // SQLITE_TRANSIENT makes SQLite copy the bytes before the local array is destroyed.
        const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    // QString and any other remaining type are bound as the UTF-8 text of toString.
    default: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

struct ColumnType {
    TFieldType type = TFieldType::ftUnknown;
    int size = 0;
    int decimals = 0;
};

ColumnType columnType(const char* declared)
{
    if (!declared)
        return {};
    // For "NUMERIC(10,2)" this captures NUMERIC, 10 and 2; for "CHAR(20)", CHAR and 20. A missing
    // capture converts to 0.
    static const QRegularExpression re(QStringLiteral("^(\\w+)(?:\\((\\d+)(?:,(\\d+))?\\))?"));
    const auto m = re.match(QString::fromUtf8(declared).toUpper());
    const QString kind = m.captured(1);
    const int size = m.captured(2).toInt();
    const int decimals = m.captured(3).toInt();
    if (kind == u"CHAR")
        return {TFieldType::ftString, size, 0};
    if (kind == u"NUMERIC") {
        // NUMERIC(4) gives smallint, NUMERIC(9) integer and NUMERIC(12) largeint, while
        // NUMERIC(10,2) and NUMERIC(19) give float. NUMERIC with no width has size 0 and becomes
        // smallint.
        const TFieldType t = decimals > 0 || size > 18 ? TFieldType::ftFloat
                             : size < 5                ? TFieldType::ftSmallint
                             : size < 10               ? TFieldType::ftInteger
                                                       : TFieldType::ftLargeint;
        return {t, size, decimals};
    }
    if (kind == u"FLOAT")
        return {TFieldType::ftFloat, size, decimals};
    if (kind == u"BOOLEAN")
        return {TFieldType::ftBoolean, 1, 0};
    if (kind == u"DATE")
        return {TFieldType::ftDate, 8, 0};
    if (kind == u"MEMO")
        return {TFieldType::ftMemo, 10, 0};
    if (kind == u"BLOB")
        return {TFieldType::ftBlob, 10, 0};
    // Unrecognized declarations, and columns with no declared type such as expressions, give
    // ftUnknown, so run infers their type from the first row.
    return {};
}

ColumnType inferredType(sqlite3_stmt* stmt, int column)
{
    // Reads the storage class of the row just stepped, so it is only meaningful after sqlite3_step
    // returned SQLITE_ROW.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return {TFieldType::ftLargeint, 20, 0};
    case SQLITE_FLOAT: return {TFieldType::ftFloat, 20, 0};
    case SQLITE_BLOB: return {TFieldType::ftBlob, 0, 0};
    default: return {TFieldType::ftString, 0, 0};
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int column, TFieldType type)
{
    const int kind = sqlite3_column_type(stmt, column);
    if (kind == SQLITE_NULL)
        return {};
    auto text = [&] {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    };
    switch (type) {
    // Booleans are stored as integers, and any nonzero value reads as true.
    case TFieldType::ftBoolean: return sqlite3_column_int64(stmt, column) != 0;
    case TFieldType::ftDate: return QDate::fromString(text(), Qt::ISODate);
    case TFieldType::ftString:
    case TFieldType::ftMemo: return text();
    case TFieldType::ftBlob:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default:
        // Numeric columns keep SQLite's storage class of the value: integers become qlonglong,
        // reals become double, and anything else is left as text for TField to convert.
        if (kind == SQLITE_INTEGER)
            return qlonglong(sqlite3_column_int64(stmt, column));
        if (kind == SQLITE_FLOAT)
            return sqlite3_column_double(stmt, column);
        return text();
    }
}

}  // namespace

// columnCounts runs parallel to sql.tableFiles and holds each table's column count at the time of
// translation.
struct TQuery::Translation {
    QString text;
    QString folder;
    TranslatedSql sql;
    std::vector<int> columnCounts;
};

// A null session means the default session.
TQuery::TQuery(QObject* parent, TSession* session)
    : TDataSet(parent), m_session(session ? session : &TSession::Default())
{
}

TQuery::~TQuery() { Close(); }

void TQuery::SetDatabaseName(const QString& folder)
{
    // Paths are compared after cleaning, so setting "data/" on a query open on "data" is allowed.
    if (Active() && QDir::cleanPath(folder) != QDir::cleanPath(m_databaseName))
        throw EDatabaseError(QStringLiteral("Cannot change the folder of an open query"));
    m_databaseName = folder;
}

void TQuery::SetSQL(const QString& text)
{
    // The open result belongs to the old text, so it is closed first. The lines are joined back
    // with newlines in run.
    Close();
    m_sql = text.split(u'\n');
    m_params.clear();  // a new statement has new parameters
}

TParam& TQuery::ParamByName(const QString& name)
{
    // Names are matched case-insensitively through the upper-cased key. The first use of a name
    // creates its parameter, keeping the name as written.
    auto it = m_params.find(name.toUpper());
    if (it == m_params.end())
        it = m_params.insert(name.toUpper(), TParam(name));
    return it.value();
}

void TQuery::SetParams(const QVariantHash& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        ParamByName(it.key()).SetValue(it.value());
}

void TQuery::SetRequestLive(bool live)
{
    // Only an actual change on an open query throws; setting the current value is allowed.
    if (Active() && live != m_requestLive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_requestLive = live;
}

void TQuery::internalOpen() { run(true); }

void TQuery::internalClose()
{
    m_rows.clear();
    m_order.clear();
    m_positions.clear();
    m_recNos.clear();
    m_liveTable.reset();
    m_liveFields.clear();
}

void TQuery::ExecSQL()
{
    Close();
    run(false);
}

void TQuery::run(bool select)
{
    // An empty folder means the process's working directory at the time of the run.
    const QString folder = m_databaseName.isEmpty() ? QDir::currentPath() : m_databaseName;
    const QDir dir(folder);
    std::map<QString, std::shared_ptr<DbfTable>> tables;  // by file name as written
    // Each table file is opened at most once per run. That one open table serves the translation,
    // the column-count check, the session registration and the live table.
    auto tableFor = [&](const QString& file) -> std::shared_ptr<DbfTable>& {
        auto& t = tables[file];
        if (!t)
            t = DbfTable::open(dir.filePath(plainFileName(file)));
        return t;
    };
    const QString text = m_sql.join(u'\n');
    // The cache is reset before translating, so if translateSql throws, no stale translation stays
    // behind.
    if (!translationCurrent(text, folder, tableFor)) {
        m_translation.reset();
        TranslatedSql translated = translateSql(text, [&](const QString& file) {
            QStringList names;
            for (const DbfField& f : tableFor(file)->fields())
                names << f.name;
            return names;
        });
        std::vector<int> columnCounts;
        // Counts are recorded in tableFiles order, which translationCurrent compares index by
        // index.
        for (const QString& file : std::as_const(translated.tableFiles))
            columnCounts.push_back(tableFor(file)->fieldCount());
        m_translation.reset(new Translation{text, folder, std::move(translated), std::move(columnCounts)});
    }
    const TranslatedSql& sql = m_translation->sql;

    switch (sql.kind) {
    case SqlKind::AlterTableAdd:
    case SqlKind::CreateIndex: {
        // Table-definition statements return no rows, so opening one throws.
        if (select)
            throw SqlError("The statement returns no rows: run it with ExecSQL.");
        DbfOpenOptions options;
        // The table is opened exclusively while its structure changes.
        options.exclusive = true;
        const auto table = DbfTable::open(dir.filePath(plainFileName(sql.ddlTable)), options);
        if (sql.kind == SqlKind::CreateIndex) {
            // The tag expression joins the columns with '+': NAME and CITY give "NAME+CITY".
            table->addTag({sql.indexName, sql.indexColumns.join(u'+')});
        } else {
            for (const SqlColumnDef& c : sql.columns)
                table->addField(dbfField(c.name, DbfFieldType(c.type), c.width, c.decimals));
        }
        m_rowsAffected = 0;
        return;
    }
    case SqlKind::CreateTable: {
        if (select)
            throw SqlError("The statement returns no rows: run it with ExecSQL.");
        QList<DbfField> fields;
        for (const SqlColumnDef& c : sql.columns)
            fields << dbfField(c.name, DbfFieldType(c.type), c.width, c.decimals);
        DbfTable::create(dir.filePath(plainFileName(sql.ddlTable)), fields);
        m_rowsAffected = 0;
        return;
    }
    default:
        // A SELECT must be opened and every other statement run with ExecSQL; the wrong pairing
        // throws before anything is prepared.
        if (select != (sql.kind == SqlKind::Select))
            throw SqlError(select ? "The statement returns no rows: run it with ExecSQL."
                                  : "The statement returns rows: open it.");
    }

    sqlite3* db = m_session->connection(folder);
    // tables[k] is registered under the SQL name for the open file of tableFiles[k], before
    // prepare, so the statement's table names resolve on this connection.
    for (int k = 0; k < sql.tables.size(); ++k)
        m_session->useTable(folder, sql.tables[k], *tableFor(sql.tableFiles[k]));

    // A live request on anything but the plain rows of one table gives a read-only result.
    const bool live = select && m_requestLive && sql.tables.size() == 1 && sql.plainRows;
    QString statement = sql.sql;
    // The rowid column goes right after the SELECT keyword: "SELECT A, B FROM t" becomes "SELECT
    // rowid AS "__RECNO", A, B FROM t".
    if (live) {
        static const QRegularExpression head(QStringLiteral("^\\s*select\\s"), QRegularExpression::CaseInsensitiveOption);
        const auto m = head.match(statement);
        if (!m.hasMatch())
            throw SqlError("A live query must be a plain SELECT.");
        statement.insert(m.capturedEnd(), QStringLiteral("rowid AS \"%1\", ").arg(QLatin1String(kRecNoColumn)));
    }
    Statement st;
    const QByteArray utf8 = statement.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st.stmt, nullptr) != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(db));
    // Every parameter the translation lists must have been set through ParamByName or SetParams.
    // Each one is bound at the index of ":NAME".
    for (const QString& name : sql.params) {
        const auto it = m_params.constFind(name.toUpper());
        if (it == m_params.constEnd())
            throw SqlError(QStringLiteral("No value for parameter '%1'").arg(name).toStdString());
        bind(st.stmt, sqlite3_bind_parameter_index(st.stmt, (u':' + name).toUtf8().constData()), it->Value());
    }

    if (!select) {
        // A non-select statement is stepped once. SQLITE_ROW is accepted as well as SQLITE_DONE,
        // and the affected-row count comes from sqlite3_changes.
        const int rc = sqlite3_step(st.stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw SqlError(sqlite3_errmsg(db));
        m_rowsAffected = sqlite3_changes(db);
        return;
    }

    const int first = live ? 1 : 0;
    const int columns = sqlite3_column_count(st.stmt);
    std::vector<ColumnType> types;
    // Fields are only added when none exist yet, so a refresh that runs the statement again keeps
    // the existing TField objects.
    const bool withFields = FieldCount() == 0;
    // The first row is stepped before the columns are typed, so undeclared columns can be inferred
    // from its values. An empty result makes them strings.
    int rc = sqlite3_step(st.stmt);
    for (int c = first; c < columns; ++c) {
        ColumnType t = columnType(sqlite3_column_decltype(st.stmt, c));
        if (t.type == TFieldType::ftUnknown)
            t = rc == SQLITE_ROW ? inferredType(st.stmt, c) : ColumnType{TFieldType::ftString, 0, 0};
        types.push_back(t);
        if (withFields)
            addField(QString::fromUtf8(sqlite3_column_name(st.stmt, c)), t.type, t.size, t.decimals);
    }
    m_rows.clear();
    m_recNos.clear();
    // This loop starts with the row already stepped above.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st.stmt)) {
        std::vector<QVariant> row;
        row.reserve(types.size());
        for (int c = first; c < columns; ++c)
            row.push_back(columnValue(st.stmt, c, types[size_t(c - first)].type));
        m_rows.push_back(std::move(row));
        if (live)
            m_recNos.push_back(int(sqlite3_column_int64(st.stmt, 0)));
    }
    if (rc != SQLITE_DONE)
        throw SqlError(sqlite3_errmsg(db));
    // The initial order is 1..n in result order, so row number r is the r-th result row.
    m_order.resize(m_rows.size());
    for (size_t r = 0; r < m_rows.size(); ++r)
        m_order[r] = int(r) + 1;
    rebuildPositions();
    if (live) {
        // m_liveFields maps each field to its column in the table. A negative index means the
        // table has no such column, and internalPost skips it when writing.
        m_liveTable = tableFor(sql.tableFiles[0]);
        m_liveFields.clear();
        for (int f = 0; f < FieldCount(); ++f)
            m_liveFields.push_back(m_liveTable->fieldIndex(Fields(f)->FieldName()));
    }
}

// The translation of the last statement stays good while its text, folder and tables' column counts
// are the same (only column names decide how a statement is translated).
template <typename TableFor>
bool TQuery::translationCurrent(const QString& text, const QString& folder, TableFor& tableFor)
{
    // Any change of text or folder invalidates the translation, and so does a changed column count
    // in any of its tables.
    if (!m_translation || m_translation->text != text || m_translation->folder != folder)
        return false;
    const QStringList& files = m_translation->sql.tableFiles;
    for (int k = 0; k < files.size(); ++k)
        if (tableFor(files[k])->fieldCount() != m_translation->columnCounts[size_t(k)])
            return false;
    return true;
}

void TQuery::rebuildPositions()
{
    // m_positions is indexed by row - 1 and holds -1 for rows missing from m_order. For example,
    // m_order {3, 1} gives m_positions {1, -1, 0}.
    m_positions.assign(m_rows.size(), -1);
    for (size_t p = 0; p < m_order.size(); ++p)
        m_positions[size_t(m_order[p] - 1)] = int(p);
}

int TQuery::positionOfRow(int row) const
{
    // Row numbers outside 1..m_rows.size() report -1.
    return row >= 1 && size_t(row) <= m_positions.size() ? m_positions[size_t(row - 1)] : -1;
}

void TQuery::checkCanModify() const
{
    TDataSet::checkCanModify();
    // Only a live result has a table to write to.
    if (!m_liveTable)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

int TQuery::internalPost(int row, const std::vector<QVariant>& values, const std::vector<bool>& modified)
{
    DbfTable& table = *m_liveTable;
    // An existing record is read first, so unmodified columns keep their stored values. A new row
    // starts from a blank record.
    DbfRecord record = row != 0 ? table.readRecord(m_recNos[size_t(row - 1)]) : table.blankRecord();
    for (size_t f = 0; f < values.size(); ++f)
        if (modified[f] && m_liveFields[f] >= 0)
            record.setValue(m_liveFields[f], values[f]);
    int recNo = 0;
    if (row != 0) {
        table.writeRecord(record);
        recNo = m_recNos[size_t(row - 1)];
    } else {
        // The new row number is the new size of m_rows, and the row goes to the end of the order.
        recNo = table.appendRecord(record);
        m_rows.emplace_back(values.size());
        m_recNos.push_back(recNo);
        row = int(m_rows.size());
        m_order.push_back(row);
        rebuildPositions();
    }
    // the row shows what the table now holds (texts cut to their columns)
    auto& stored = m_rows[size_t(row - 1)];
    for (size_t f = 0; f < values.size(); ++f)
        stored[f] = m_liveFields[f] >= 0 ? table.value(recNo, m_liveFields[f]) : values[f];
    return row;
}

void TQuery::internalDelete(int row)
{
    // The record is marked deleted in the table. The row leaves m_order but stays in m_rows and
    // m_recNos, so other row numbers remain valid and this row's position becomes -1.
    m_liveTable->setDeleted(m_recNos[size_t(row - 1)], true);
    m_order.erase(m_order.begin() + m_positions[size_t(row - 1)]);
    rebuildPositions();
}

void TQuery::internalRefresh()
{
    // A refresh runs the whole statement again and rebuilds m_rows, so row numbers follow the new
    // result order.
    run(true);
}

}  // namespace platform
