// The registry of the original platform as settings files of our own in the user's configuration
// folder: one file per root key, one section per key path, values as strings. Nothing system-wide is
// ever written; the local-machine root is per user too.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class TIniFile;

enum class RootKey { ClassesRoot, CurrentUser, LocalMachine };

class TRegistry {
public:
    explicit TRegistry(RootKey root = RootKey::CurrentUser);
    ~TRegistry();

    RootKey Root() const { return m_root; }
    // Key paths use backslashes ("Software\\TAComboBox\\cbZapisy"); names are case-insensitive.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    const QString& CurrentPath() const { return m_path; }
    bool KeyExists(const QString& key) const;

    bool ValueExists(const QString& name) const;
    // A missing value reads as the empty text.
    QString ReadString(const QString& name) const;
    // Values of the open key; "" is the key's default value.
    QStringList GetValueNames() const;
    // Throws std::runtime_error when no key is open for writing or the store cannot be written.
    void WriteString(const QString& name, const QString& value);
    bool DeleteValue(const QString& name);
    bool DeleteKey(const QString& key);

    // Where the store lives; tests point it at a folder of their own.
    static QString StorageFolder();
    static void SetStorageFolder(const QString& folder);

private:
    static QString normalise(const QString& key);
    TIniFile& store() const;

    RootKey m_root;
    QString m_path;
    bool m_writable = false;
    mutable std::unique_ptr<TIniFile> m_store;
};

}  // namespace platform
