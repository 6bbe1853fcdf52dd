/*
 * Keeps one in-memory SQLite connection per database folder and declares on it temporary virtual
 * tables that read dBase files through the dbf module. connectionFor opens a folder's connection
 * on first use and registers the Czech functions and the dbf module before handing it out.
 * useTable drops and re-declares a virtual table only when the table's layout signature differs
 * from the one recorded for that key. The destructor closes every connection the session opened.
 */
#include "platform/db/tsession.h"

#include "platform/dbase/dbftable.h"
#include "platform/db/czechsql.h"
#include "platform/db/dbfvtab.h"
#include "platform/db/sqldialect.h"

#include <QDir>

#include <sqlite3.h>

namespace platform {

namespace {

void execute(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    // The message from sqlite3_exec is preferred, with the connection's last error as the
    // fallback; the buffer is freed before throwing, and the exception carries a std::string copy.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw SqlError(message);
    }
}

// Doubles each quote inside the text so that it reads as one literal: with quote ' the text O'Neil
// becomes 'O''Neil'.
QString quoted(QString text, QChar quote)
{
    text.replace(quote, QString(quote) + quote);
    return quote + text + quote;
}

}  // namespace

TSession::~TSession()
{
    for (auto& [folder, c] : m_connections)
        sqlite3_close(c.db);
}

TSession& TSession::Default()
{
    static TSession session;
    return session;
}

sqlite3* TSession::connection(const QString& folder) { return connectionFor(folder).db; }

void TSession::useTable(const QString& folder, const QString& key, const DbfTable& table)
{
    Connection& c = connectionFor(folder);
    const QString signature = dbfLayoutSignature(table);
    auto it = c.signatures.find(key);
    // An unchanged layout means the declared virtual table still fits, so it is neither dropped
    // nor created again.
    if (it != c.signatures.end() && it->second == signature)
        return;
    const QString name = quoted(key, u'"');
    execute(c.db, QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(name));
    // The signature is erased before CREATE runs, so if CREATE throws, the key has no record and
    // the next call declares it again.
    if (it != c.signatures.end())
        c.signatures.erase(it);
    execute(c.db, QStringLiteral("CREATE VIRTUAL TABLE temp.%1 USING dbf(%2)").arg(name, quoted(table.fileName(), u'\'')));
    c.signatures.emplace(key, signature);
}

TSession::Connection& TSession::connectionFor(const QString& folder)
{
    // Different spellings of one folder, relative or with "./" parts, map to the same connection.
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    const auto it = m_connections.find(key);
    if (it != m_connections.end())
        return it->second;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw SqlError(message);
    }
    // Registration failures close the new handle before rethrowing, so nothing is stored or
    // leaked.
    try {
        registerCzechSql(db);
        registerDbfModule(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return m_connections.emplace(key, Connection{db, {}}).first->second;
}

}  // namespace platform
