// The engine session of a program: its private and network folders, and the SQL connections on
// which local SQL runs (one per database folder, with the Czech functions and the virtual-table
// module over the dBase engine). Table passwords mean nothing for dBase files: accepted, ignored.
#pragma once

#include <QString>

#include <map>

struct sqlite3;

namespace platform {

class DbfTable;

class TSession {
public:
    TSession() = default;
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // The session every dataset of the program uses.
    static TSession& Default();

    const QString& PrivateDir() const { return m_privateDir; }
    void SetPrivateDir(const QString& folder) { m_privateDir = folder; }
    const QString& NetFileDir() const { return m_netFileDir; }
    void SetNetFileDir(const QString& folder) { m_netFileDir = folder; }
    void AddPassword(const QString&) {}

    // The SQL connection whose virtual tables read the folder's files.
    sqlite3* connection(const QString& folder);
    // Makes the virtual table `key` of the folder's connection read this table; it is created on
    // first use and again when the table's columns or tags changed.
    void useTable(const QString& folder, const QString& key, const DbfTable& table);

private:
    struct Connection {
        sqlite3* db = nullptr;
        std::map<QString, QString> signatures;  // virtual table -> layout it was declared with
    };
    Connection& connectionFor(const QString& folder);

    QString m_privateDir;
    QString m_netFileDir;
    std::map<QString, Connection> m_connections;
};

}  // namespace platform
