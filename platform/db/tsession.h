// The engine session of a program: its private and network folders, and the SQL connections on
// which local SQL runs (one per database folder, with the Czech functions and the virtual-table
// module over the dBase engine). Table passwords mean nothing for dBase files: accepted, ignored.
#pragma once

#include <QString>

#include <map>

struct sqlite3;

namespace platform {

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

private:
    QString m_privateDir;
    QString m_netFileDir;
    std::map<QString, sqlite3*> m_connections;
};

}  // namespace platform
