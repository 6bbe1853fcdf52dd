#include "platform/db/tsession.h"

#include "platform/db/czechsql.h"
#include "platform/db/dbfvtab.h"
#include "platform/db/sqldialect.h"

#include <QDir>

#include <sqlite3.h>

namespace platform {

TSession::~TSession()
{
    for (auto& [folder, db] : m_connections)
        sqlite3_close(db);
}

TSession& TSession::Default()
{
    static TSession session;
    return session;
}

sqlite3* TSession::connection(const QString& folder)
{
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
    try {
        registerCzechSql(db);
        registerDbfModule(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    m_connections.emplace(key, db);
    return db;
}

}  // namespace platform
