/*
 * Maps registry keys onto one profile file per root key: a normalised key path is a section, and a
 * value is a key in it. Each TRegistry opens its TIniFile lazily, and every change is saved at
 * once with UpdateFile. The open key is kept as the current path with a writable flag. While no
 * key is open, reads give false or empty results and WriteString throws.
 */
#include "platform/registry.h"

#include "platform/inifile.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

QString& storageOverride()
{
    static QString folder;
    return folder;
}

QString rootFileName(RootKey root)
{
    switch (root) {
    case RootKey::ClassesRoot: return QStringLiteral("classes-root.ini");
    case RootKey::CurrentUser: return QStringLiteral("current-user.ini");
    case RootKey::LocalMachine: return QStringLiteral("local-machine.ini");
    }
    return {};
}

// The key's default value is stored under this name, since an empty key is no key in a profile file.
const QString kDefaultValueName = QStringLiteral("@");

QString valueName(const QString& name)
{
    // An empty name, the key's default value, is stored as "@"; GetValueNames maps it back to "".
    return name.isEmpty() ? kDefaultValueName : name;
}

}  // namespace

TRegistry::TRegistry(RootKey root) : m_root(root) {}
TRegistry::~TRegistry() = default;

QString TRegistry::StorageFolder()
{
    if (!storageOverride().isEmpty())
        return storageOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/velmar/registry");
}

void TRegistry::SetStorageFolder(const QString& folder)
{
    storageOverride() = folder;
}

QString TRegistry::normalise(const QString& key)
{
    // Empty pieces are dropped, so "\Software\\Foo\" becomes "Software\Foo" and equal paths reach
    // the same section.
    QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\');
}

TIniFile& TRegistry::store() const
{
    // The store is made on first use even from const members, hence mutable; its file name follows
    // the storage folder at that moment.
    if (!m_store)
        m_store = std::make_unique<TIniFile>(StorageFolder() + u'/' + rootFileName(m_root));
    return *m_store;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString path = normalise(key);
    if (!canCreate && !KeyExists(path))
        return false;
    if (canCreate && !store().SectionExists(path)) {
        // An empty section stands for a key without values.
        store().WriteString(path, kDefaultValueName, QString());
        store().DeleteKey(path, kDefaultValueName);
        // The folder may not exist yet on a first write, so it is created before saving.
        QDir().mkpath(StorageFolder());
        store().UpdateFile();
    }
    m_path = path;
    // OpenKey always grants writing, also for a key that already existed.
    m_writable = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    const QString path = normalise(key);
    if (!KeyExists(path))
        return false;
    m_path = path;
    m_writable = false;
    return true;
}

void TRegistry::CloseKey()
{
    m_path.clear();
    m_writable = false;
}

bool TRegistry::KeyExists(const QString& key) const
{
    return store().SectionExists(normalise(key));
}

bool TRegistry::ValueExists(const QString& name) const
{
    return !m_path.isEmpty() && store().ValueExists(m_path, valueName(name));
}

QString TRegistry::ReadString(const QString& name) const
{
    if (m_path.isEmpty())
        return {};
    return store().ReadString(m_path, valueName(name), QString());
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names = m_path.isEmpty() ? QStringList() : store().ReadSection(m_path);
    for (QString& n : names)
        if (n == kDefaultValueName)
            n.clear();
    return names;
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    if (m_path.isEmpty() || !m_writable)
        throw std::runtime_error("No registry key is open for writing.");
    store().WriteString(m_path, valueName(name), value);
    QDir().mkpath(StorageFolder());
    store().UpdateFile();
}

bool TRegistry::DeleteValue(const QString& name)
{
    // A read-only or unopened key gives false here instead of throwing as WriteString does.
    if (!ValueExists(name) || !m_writable)
        return false;
    store().DeleteKey(m_path, valueName(name));
    store().UpdateFile();
    return true;
}

bool TRegistry::DeleteKey(const QString& key)
{
    const QString path = normalise(key);
    // The trailing backslash keeps siblings out: deleting "A\B" erases "A\B" and "A\B\C" but not
    // "A\BC".
    const QString prefix = path + u'\\';
    bool found = false;
    // The section list is returned by value, so erasing inside the loop does not disturb the
    // iteration.
    for (const QString& section : store().ReadSections()) {
        if (section.compare(path, Qt::CaseInsensitive) == 0 || section.startsWith(prefix, Qt::CaseInsensitive)) {
            store().EraseSection(section);
            found = true;
        }
    }
    // Saves once after all erasures, and not at all when nothing matched.
    if (found)
        store().UpdateFile();
    return found;
}

}  // namespace platform
