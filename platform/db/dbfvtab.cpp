/*
 * Implements the SQLite module over dBase tables. xConnect declares one column per field and
 * derives key plans from the tags. xBestIndex chooses between a full scan, a rowid lookup and a
 * tag seek and encodes the choice in idxNum. xFilter turns that choice into a fixed list of record
 * numbers, which xNext, xEof, xColumn and xRowid walk. xUpdate writes straight to the table and
 * records undo entries, which xRollback and xRollbackTo replay in reverse down to marks taken at
 * savepoints. Callbacks that read or write rows run inside guarded, which turns exceptions into
 * SQLITE_ERROR with a message.
 */
#include "platform/db/dbfvtab.h"

#include "platform/dbase/dbftable.h"
#include "platform/db/sqldialect.h"

#include <QDate>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <cstring>

namespace platform {

namespace {

// A tag usable for equality: its key is plain columns joined by "+" (or one column).
struct KeyPlan {
    int tag = -1;
    // These are field indexes in key order. A seek may use only a leading run of them, because the
    // key is their concatenation.
    QList<int> fields;
};

// The virtual table outlives statements but holds no table open between them (an exclusive rebuild
// must be possible): it keeps the path and finds the table object again when a statement runs. Its
// columns and plans stay valid because the session recreates it when the layout or tags change.
struct DbfVtab : sqlite3_vtab {
    // What a statement changed, to undo when it fails part-way: the record as it was before a
    // rewrite or deletion, or the number of a row it added (undone by deleting it).
    struct Undo {
        int recNo = 0;
        std::optional<DbfRecord> before;
    };

    QString path;
    std::vector<Undo> undo;
    std::vector<size_t> savepoints;  // undo.size() when each savepoint began
    // The vtab holds no ownership. Once every cursor and call has released the table, table()
    // opens it again from path.
    std::weak_ptr<DbfTable> last;
    std::vector<KeyPlan> plans;
    // The count is kept at least 1, so that the planner's log2(rows) and its per-row costs stay
    // finite.
    int rows = 1;       // row count when last seen, for the planner
    bool utf8 = false;  // texts are stored as SQLite wants them: no conversion

    std::shared_ptr<DbfTable> table()
    {
        auto t = last.lock();
        if (!t) {
            t = DbfTable::open(path);
            last = t;
        }
        return t;
    }
};

// SQLite asks for a column several times (constraints, output, sorting): each value of the current
// row is converted once.
struct DbfCursor : sqlite3_vtab_cursor {
    std::shared_ptr<DbfTable> table;
    std::vector<int> recNos;  // the rows of this scan, fixed when it starts
    size_t at = 0;
    // values and cached are indexed by column and sized to fieldCount in xFilter, and xNext resets
    // cached for each row.
    std::vector<QVariant> values;
    std::vector<bool> cached;
    QByteArray record;  // bytes of the current record, read on first use
};

// A tag becomes a plan only when it has no FOR condition, is neither unique nor descending, and
// its key text equals its field names joined by '+' once the text is upper-cased and its spaces
// are removed. For example, "version + cislo" over VERSION and CISLO becomes "VERSION+CISLO" and
// qualifies.
std::vector<KeyPlan> keyPlans(const DbfTable& table)
{
    std::vector<KeyPlan> plans;
    const auto& tags = table.tags();
    for (int t = 0; t < int(tags.size()); ++t) {
        const DbfTag& tag = *tags[size_t(t)];
        const DbfExpression& e = tag.keyExpression();
        if (!tag.def().forExpression.isEmpty() || tag.def().unique || tag.def().descending || e.fields().isEmpty())
            continue;
        QStringList names;
        bool allText = true;
        for (int f : e.fields()) {
            names << table.field(f).name;
            allText = allText && table.field(f).type == DbfFieldType::Character;
        }
        QString text = e.text().toUpper();
        text.remove(u' ');
        if (text != names.join(u'+'))
            continue;
        // A numeric field qualifies only as the sole key field, which matches the number-only seek
        // in seekRows.
        const bool oneNumber = e.fields().size() == 1 && table.field(e.fields()[0]).isNumber();
        if (allText || oneNumber)
            plans.push_back({t, e.fields()});
    }
    return plans;
}

QString sqlText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// Any earlier message is freed first. SQLite reads zErrMsg after the failing callback, and the
// string must come from sqlite3_mprintf.
void setError(sqlite3_vtab* vtab, const QString& message)
{
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
}

// Runs f and turns DbfError (by its text) and any other std::exception into SQLITE_ERROR with
// zErrMsg set, so no exception crosses into SQLite's C code.
template <typename F>
int guarded(sqlite3_vtab* vtab, F&& f)
{
    try {
        return f();
    } catch (const DbfError& e) {
        setError(vtab, e.text());
    } catch (const std::exception& e) {
        setError(vtab, QString::fromUtf8(e.what()));
    }
    return SQLITE_ERROR;
}

int xConnect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** out, char** err)
{
    // argv starts with the module, database and table names; argv[3] is the first argument of
    // USING dbf(...), the file path.
    if (argc < 4) {
        *err = sqlite3_mprintf("dbf: the table file is missing");
        return SQLITE_ERROR;
    }
    QString path = QString::fromUtf8(argv[3]).trimmed();
    // A quoted argument arrives with its quotes: 'a''b.dbf' becomes a'b.dbf.
    if (path.size() >= 2 && path.startsWith(u'\'') && path.endsWith(u'\'')) {
        path = path.mid(1, path.size() - 2);
        path.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    // The unique_ptr frees the vtab on every early return, and ownership passes to SQLite only at
    // release().
    auto vtab = std::make_unique<DbfVtab>();
    vtab->path = path;
    std::shared_ptr<DbfTable> table;
    try {
        table = vtab->table();
    } catch (const DbfError& e) {
        *err = sqlite3_mprintf("%s", e.text().toUtf8().constData());
        return SQLITE_ERROR;
    }
    QStringList columns;
    for (const DbfField& f : table->fields())
        columns << QStringLiteral("\"%1\" %2").arg(f.name, dbfSqlType(char(f.type), f.width, f.decimals));
    // SQLite ignores the table name in a vtab declaration; only the column list matters.
    const QByteArray schema = QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(u',')).toUtf8();
    const int rc = sqlite3_declare_vtab(db, schema.constData());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    vtab->plans = keyPlans(*table);
    vtab->rows = std::max(1, table->recordCount());
    // With a UTF-8 code page, xColumn can pass character and memo bytes to SQLite unconverted.
    vtab->utf8 = table->codePage() == CodePage::Utf8;
    *out = vtab.release();
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab* vtab)
{
    delete static_cast<DbfVtab*>(vtab);
    return SQLITE_OK;
}

// idxNum: 0 full scan, 1 rowid, 2 + plan * 64 + used fields: a key seek.
int xBestIndex(sqlite3_vtab* base, sqlite3_index_info* info)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    const double rows = vtab->rows;
    // The default plan is a full scan, costed at one unit per row.
    info->idxNum = 0;
    info->estimatedCost = rows;
    info->estimatedRows = sqlite3_int64(rows);

    // Only equality under BINARY is taken. The seeks compare exact text, so an equality under
    // CZECH or another collation could select rows differently from SQLite.
    auto eqConstraint = [&](int column) {
        for (int i = 0; i < info->nConstraint; ++i) {
            const auto& c = info->aConstraint[i];
            if (c.usable && c.iColumn == column && c.op == SQLITE_INDEX_CONSTRAINT_EQ &&
                std::strcmp(sqlite3_vtab_collation(info, i), "BINARY") == 0)
                return i;
        }
        return -1;
    };
    // Column -1 is the rowid. Its equality names at most one record, so it is preferred over every
    // tag.
    if (const int i = eqConstraint(-1); i >= 0) {
        info->idxNum = 1;
        info->aConstraintUsage[i].argvIndex = 1;
        info->aConstraintUsage[i].omit = 1;
        info->estimatedCost = 1;
        info->estimatedRows = 1;
        info->idxFlags = SQLITE_INDEX_SCAN_UNIQUE;
        return SQLITE_OK;
    }
    const std::vector<KeyPlan>& plans = vtab->plans;
    int bestPlan = -1, bestUsed = 0;
    std::vector<int> bestConstraints;
    // Each plan counts the leading fields that have an equality and stops at the first gap,
    // because a key prefix cannot skip a field. The plan covering the most fields wins, and a tie
    // keeps the earlier plan.
    for (int p = 0; p < int(plans.size()); ++p) {
        std::vector<int> used;
        for (int f : plans[size_t(p)].fields) {
            const int i = eqConstraint(f);
            if (i < 0)
                break;
            used.push_back(i);
        }
        if (int(used.size()) > bestUsed) {
            bestPlan = p;
            bestUsed = int(used.size());
            bestConstraints = used;
        }
    }
    if (bestPlan < 0)
        return SQLITE_OK;
    // The seek compares exactly what SQL equality compares (character columns right-trimmed, numbers
    // by value), so SQLite need not test these constraints again.
    for (int k = 0; k < bestUsed; ++k) {
        // argvIndex k+1 places the value for the k-th key field at argv[k] in xFilter, in key
        // order.
        info->aConstraintUsage[bestConstraints[size_t(k)]].argvIndex = k + 1;
        info->aConstraintUsage[bestConstraints[size_t(k)]].omit = 1;
    }
    // Each matched field is assumed to cut the rows by 20. With 10000 rows and two fields, matches
    // = 10000/400 = 25 and the cost is log2(10000) + 25, about 38, against 10000 for a scan.
    const double matches = std::max(1.0, rows / std::pow(20.0, bestUsed));
    // Plan 1 using 3 fields gives 2 + 64 + 3 = 69, which xFilter splits as (69-2)/64 = 1 and
    // (69-2)%64 = 3.
    info->idxNum = 2 + bestPlan * 64 + bestUsed;
    info->estimatedCost = std::log2(rows) + matches;
    info->estimatedRows = sqlite3_int64(matches);
    return SQLITE_OK;
}

// The cursor starts empty, and xFilter fills all its lists before any row is read.
int xOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = new DbfCursor();
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor* cursor)
{
    delete static_cast<DbfCursor*>(cursor);
    return SQLITE_OK;
}

// Appends to out, in tag order, the record numbers whose key equals the used values.
void seekRows(const DbfTable& table, const KeyPlan& plan, int used, sqlite3_value** argv, std::vector<int>& out)
{
    const DbfTag& tag = *table.tags()[size_t(plan.tag)];
    const DbfField& first = table.field(plan.fields[0]);
    // A numeric first field means a one-field plan (see keyPlans), so only argv[0] is read. A
    // value SQLite cannot treat as a number matches no row.
    if (first.isNumber()) {
        const int type = sqlite3_value_numeric_type(argv[0]);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
            return;
        const double number = sqlite3_value_double(argv[0]);
        // Keys are read from the position seekNearest returns until one differs from the number.
        for (int p = tag.seekNearest(tag.keyFromNumber(number)), n = tag.count(); p < n; ++p) {
            if (tag.keyAt(p).number != number)
                break;
            out.push_back(tag.recNoAt(p));
        }
        return;
    }
    QString prefix;
    for (int k = 0; k < used; ++k) {
        // A NULL equality is never true in SQL, so it matches no rows.
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            return;
        const QString value = sqlText(argv[k]);
        const int width = table.field(plan.fields[k]).width;
        if (value.size() > width || value.endsWith(u' '))
            return;  // no stored (right-trimmed) value can equal it
        // Padding each value to its field width lines the parts up as in the concatenated key:
        // with widths 2 and 6, "1" and "12" give "1 12    ".
        prefix += value.leftJustified(width, u' ');
    }
    // Keys with this exact prefix lie between the prefix and the prefix followed by the highest
    // character of the collation; case and accent variants in between are skipped here.
    const int end = tag.seekNearest(tag.keyFromText(prefix + QChar(0xFFFF)));
    for (int p = tag.seekNearest(tag.keyFromText(prefix)); p < end; ++p)
        if (tag.keyAt(p).text.startsWith(prefix))
            out.push_back(tag.recNoAt(p));
}

// SQLite may filter the same cursor again, so every list and cache is reset here.
int xFilter(sqlite3_vtab_cursor* base, int idxNum, const char*, int, sqlite3_value** argv)
{
    auto* cursor = static_cast<DbfCursor*>(base);
    auto* vtab = static_cast<DbfVtab*>(base->pVtab);
    return guarded(vtab, [&] {
        // The cursor holds the table for the whole scan, which keeps vtab->last alive until xClose
        // or the next filter.
        cursor->table = vtab->table();
        const DbfTable& table = *cursor->table;
        // The row count is refreshed for the planner's estimates in later statements.
        vtab->rows = std::max(1, table.recordCount());
        cursor->recNos.clear();
        cursor->at = 0;
        cursor->values.assign(size_t(table.fieldCount()), QVariant());
        cursor->record.clear();
        cursor->cached.assign(size_t(table.fieldCount()), false);
        // Record numbers are 1-based and deleted records are skipped. The list is fixed at this
        // point, so rows appended during the statement are not visited.
        if (idxNum == 0) {
            for (int r = 1, n = table.recordCount(); r <= n; ++r)
                if (!table.isDeleted(r))
                    cursor->recNos.push_back(r);
        } else if (idxNum == 1) {
            // A rowid out of range or naming a deleted record gives an empty scan.
            const sqlite3_int64 r = sqlite3_value_int64(argv[0]);
            if (r >= 1 && r <= table.recordCount() && !table.isDeleted(int(r)))
                cursor->recNos.push_back(int(r));
        } else {
            const int plan = (idxNum - 2) / 64;
            seekRows(table, vtab->plans.at(size_t(plan)), (idxNum - 2) % 64, argv, cursor->recNos);
        }
        return SQLITE_OK;
    });
}

int xNext(sqlite3_vtab_cursor* base)
{
    auto* cursor = static_cast<DbfCursor*>(base);
    ++cursor->at;
    // The cached values and record bytes belong to the previous row, so clearing them makes
    // xColumn read the new one.
    std::fill(cursor->cached.begin(), cursor->cached.end(), false);
    cursor->record.clear();
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor* base)
{
    auto* cursor = static_cast<DbfCursor*>(base);
    return cursor->at >= cursor->recNos.size();
}

// Dates become ISO yyyy-MM-dd text, booleans 0 or 1, byte arrays blobs and unlisted types their
// string form. SQLITE_TRANSIENT is needed because each QByteArray dies on return.
void resultVariant(sqlite3_context* ctx, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_result_null(ctx);
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::LongLong:
    case QMetaType::Int: return sqlite3_result_int64(ctx, v.toLongLong());
    case QMetaType::Double: return sqlite3_result_double(ctx, v.toDouble());
    case QMetaType::Bool: return sqlite3_result_int(ctx, v.toBool() ? 1 : 0);
    case QMetaType::QDate: {
        const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
        return sqlite3_result_text(ctx, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

int xColumn(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column)
{
    auto* cursor = static_cast<DbfCursor*>(base);
    return guarded(base->pVtab, [&] {
        const int recNo = cursor->recNos[cursor->at];
        // For a UTF-8 table, a character field is cut from the raw record with no QVariant: the
        // bytes at its offset with trailing spaces and NULs dropped, so "ABC   " becomes ABC.
        if (static_cast<DbfVtab*>(base->pVtab)->utf8) {
            const DbfField& f = cursor->table->field(column);
            if (f.type == DbfFieldType::Character) {
                // An empty buffer means the row has not been read yet, because xNext clears it.
                if (cursor->record.isEmpty())
                    cursor->record = cursor->table->readRecord(recNo).bytes();
                const char* text = cursor->record.constData() + f.offset;
                int length = f.width;
                while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0'))
                    --length;
                sqlite3_result_text(ctx, text, length, SQLITE_TRANSIENT);
                return SQLITE_OK;
            }
            if (f.type == DbfFieldType::Memo) {
                const QByteArray text = cursor->table->memoBytes(recNo, column);
                sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                return SQLITE_OK;
            }
        }
        const size_t c = size_t(column);
        // Other columns are converted once per row and kept until xNext.
        if (!cursor->cached[c]) {
            cursor->values[c] = cursor->table->value(recNo, column);
            cursor->cached[c] = true;
        }
        resultVariant(ctx, cursor->values[c]);
        return SQLITE_OK;
    });
}

int xRowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    auto* cursor = static_cast<DbfCursor*>(base);
    *rowid = cursor->recNos[cursor->at];
    return SQLITE_OK;
}

// Converts a SQL value into the QVariant the field expects, and NULL gives a null QVariant for
// every type.
QVariant valueFor(const DbfField& field, sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return {};
    switch (field.type) {
    case DbfFieldType::Character:
    case DbfFieldType::Memo: return sqlText(v);
    case DbfFieldType::Numeric:
    case DbfFieldType::Float: {
        const int type = sqlite3_value_numeric_type(v);
        // Integers stay qlonglong so that no precision is lost through double. Text that is not a
        // number gives null when blank and throws otherwise, so "abc" into a numeric field raises
        // SqlError.
        if (type == SQLITE_INTEGER)
            return qlonglong(sqlite3_value_int64(v));
        if (type == SQLITE_FLOAT)
            return sqlite3_value_double(v);
        const QString text = sqlText(v).trimmed();
        if (text.isEmpty())
            return {};
        throw SqlError(QStringLiteral("'%1' is not a valid number for %2").arg(text, field.name).toStdString());
    }
    case DbfFieldType::Logical: {
        // Text counts as true when it is T, Y, TRUE or 1 (case and outer spaces ignored) and as
        // false otherwise. Numbers count as true when non-zero.
        if (sqlite3_value_type(v) == SQLITE_TEXT) {
            const QString t = sqlText(v).trimmed().toUpper();
            return t == u"T" || t == u"Y" || t == u"TRUE" || t == u"1";
        }
        return sqlite3_value_int64(v) != 0;
    }
    case DbfFieldType::Date: {
        // Only ISO yyyy-MM-dd text is accepted; anything else, an empty string included, throws.
        const QDate d = QDate::fromString(sqlText(v).trimmed(), Qt::ISODate);
        if (!d.isValid())
            throw SqlError(QStringLiteral("'%1' is not a valid date for %2").arg(sqlText(v), field.name).toStdString());
        return d;
    }
    case DbfFieldType::Blob:
    case DbfFieldType::General:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    }
    return {};
}

// argv[0]: old rowid (NULL for INSERT); argv[1]: new rowid; argv[2..]: column values.
int xUpdate(sqlite3_vtab* base, int argc, sqlite3_value** argv, sqlite3_int64* rowid)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    return guarded(vtab, [&] {
        const auto held = vtab->table();
        DbfTable& table = *held;
        // A single argument means DELETE. The record is only marked deleted, and its earlier bytes
        // are kept for undo.
        if (argc == 1) {
            const int recNo = int(sqlite3_value_int64(argv[0]));
            DbfRecord before = table.readRecord(recNo);
            table.setDeleted(recNo, true);
            vtab->undo.push_back({recNo, std::move(before)});
            return SQLITE_OK;
        }
        const bool insert = sqlite3_value_type(argv[0]) == SQLITE_NULL;
        const int recNo = insert ? 0 : int(sqlite3_value_int64(argv[0]));
        DbfRecord record = insert ? table.blankRecord() : table.readRecord(recNo);
        for (int f = 0; f < table.fieldCount(); ++f) {
            // sqlite3_value_nochange is true for a column the UPDATE does not assign, so that
            // column keeps its stored value without conversion.
            if (!insert && sqlite3_value_nochange(argv[2 + f]))
                continue;
            const QVariant value = valueFor(table.field(f), argv[2 + f]);
            // An insert sets only non-null values over the blank record. An update sets only
            // values that differ from the stored ones.
            if (insert ? !value.isNull() : value != record.value(f))
                record.setValue(f, value);
        }
        // Undo is recorded only after the table change returns, so a write that throws leaves no
        // entry. An insert's entry has no before and is undone by deleting the new row.
        if (insert) {
            *rowid = table.appendRecord(record);
            vtab->undo.push_back({int(*rowid), std::nullopt});
        } else {
            // before is read afresh because record already holds the new values.
            DbfRecord before = table.readRecord(recNo);
            table.writeRecord(record);
            vtab->undo.push_back({recNo, std::move(before)});
        }
        return SQLITE_OK;
    });
}

// A statement changes all its rows or none: SQLite opens a transaction (and a savepoint for each
// statement inside an explicit one) and rolls back what a failed statement had already changed.
int rollBackTo(DbfVtab* vtab, size_t mark)
{
    // Entries are undone newest first. A row inserted and then updated in one statement is first
    // restored to its inserted bytes and then marked deleted.
    return guarded(vtab, [&] {
        const auto held = vtab->table();
        while (vtab->undo.size() > mark) {
            DbfVtab::Undo& u = vtab->undo.back();
            if (u.before)
                held->writeRecord(*u.before);  // its bytes as they were, deletion flag included
            else
                held->setDeleted(u.recNo, true);  // rows cannot be taken back out of a shared table
            vtab->undo.pop_back();
        }
        return SQLITE_OK;
    });
}

// Clears undo and savepoints so that the transaction undoes only its own changes.
int xBegin(sqlite3_vtab* base)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    vtab->undo.clear();
    vtab->savepoints.clear();
    return SQLITE_OK;
}

// xUpdate already changed the table, so nothing is staged for this step.
int xSync(sqlite3_vtab*)
{
    return SQLITE_OK;
}

// Commit keeps the changes and drops the means to undo them.
int xCommit(sqlite3_vtab* base)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    vtab->undo.clear();
    vtab->savepoints.clear();
    return SQLITE_OK;
}

int xRollback(sqlite3_vtab* base)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    vtab->savepoints.clear();
    return rollBackTo(vtab, 0);
}

// resize fills any skipped levels with the current undo length before level n is set. For example,
// savepoint 2 taken after 5 undo entries marks 5.
int xSavepoint(sqlite3_vtab* base, int n)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    vtab->savepoints.resize(size_t(n) + 1, vtab->undo.size());
    vtab->savepoints[size_t(n)] = vtab->undo.size();
    return SQLITE_OK;
}

// Releasing n ends it and every later savepoint. Their changes stay, and an outer savepoint or the
// transaction can still undo them.
int xRelease(sqlite3_vtab* base, int n)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    if (size_t(n) < vtab->savepoints.size())
        vtab->savepoints.resize(size_t(n));
    return SQLITE_OK;
}

// Rolling back to an unknown savepoint changes nothing.
int xRollbackTo(sqlite3_vtab* base, int n)
{
    auto* vtab = static_cast<DbfVtab*>(base);
    if (size_t(n) >= vtab->savepoints.size())
        return SQLITE_OK;
    vtab->savepoints.resize(size_t(n) + 1);  // the savepoint itself stays open
    return rollBackTo(vtab, vtab->savepoints[size_t(n)]);
}

// iVersion 2 is what enables xSavepoint, xRelease and xRollbackTo. xCreate and xDestroy reuse
// xConnect and xDisconnect, so creating or dropping the virtual table neither creates nor deletes
// the dBase file.
sqlite3_module dbfModule = [] {
    sqlite3_module m{};
    m.iVersion = 2;
    m.xCreate = xConnect;
    m.xConnect = xConnect;
    m.xBestIndex = xBestIndex;
    m.xDisconnect = xDisconnect;
    m.xDestroy = xDisconnect;
    m.xOpen = xOpen;
    m.xClose = xClose;
    m.xFilter = xFilter;
    m.xNext = xNext;
    m.xEof = xEof;
    m.xColumn = xColumn;
    m.xRowid = xRowid;
    m.xUpdate = xUpdate;
    m.xBegin = xBegin;
    m.xSync = xSync;
    m.xCommit = xCommit;
    m.xRollback = xRollback;
    m.xSavepoint = xSavepoint;
    m.xRelease = xRelease;
    m.xRollbackTo = xRollbackTo;
    return m;
}();

}  // namespace

// There is one line for the file name, one per field (name, type letter, width, decimals) and one
// per tag (name, key, FOR condition, unique, descending), so a change to any of these changes the
// text.
QString dbfLayoutSignature(const DbfTable& table)
{
    QStringList parts{table.fileName()};
    for (const DbfField& f : table.fields())
        parts << QStringLiteral("%1 %2 %3 %4").arg(f.name).arg(char(f.type)).arg(f.width).arg(f.decimals);
    for (const DbfTagDef& t : table.tagDefs())
        parts << QStringLiteral("%1=%2 for %3 %4%5").arg(t.name, t.expression, t.forExpression).arg(t.unique).arg(t.descending);
    return parts.join(u'\n');
}

// ('N', 8, 2) gives NUMERIC(8,2), and any letter not listed gives BLOB.
QString dbfSqlType(char type, int width, int decimals)
{
    switch (type) {
    case 'C': return QStringLiteral("CHAR(%1)").arg(width);
    case 'N': return QStringLiteral("NUMERIC(%1,%2)").arg(width).arg(decimals);
    case 'F': return QStringLiteral("FLOAT(%1,%2)").arg(width).arg(decimals);
    case 'L': return QStringLiteral("BOOLEAN");
    case 'D': return QStringLiteral("DATE");
    case 'M': return QStringLiteral("MEMO TEXT");
    default: return QStringLiteral("BLOB");
    }
}

// The module is registered with no client data and no destructor; a failure throws SqlError with
// SQLite's message.
void registerDbfModule(sqlite3* db)
{
    if (sqlite3_create_module_v2(db, "dbf", &dbfModule, nullptr, nullptr) != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(db));
}

}  // namespace platform
