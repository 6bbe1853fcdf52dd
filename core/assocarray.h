// An ordered list of key and value strings: keys are unique, pairs stay in insertion order, and a
// pair is found by its key (exact, case-sensitive) or by its index.
#pragma once

#include <QString>
#include <QStringList>

namespace core {

class TAssocArray {
public:
    int IndexOf(const QString& key) const;  // -1 when missing
    // Replaces the value of an existing key in place, else appends the pair; returns its index.
    int SetValue(const QString& key, const QString& value);
    QString GetValue(const QString& key) const;  // empty when missing
    QString GetKey(int index) const;             // empty outside 0 .. Count - 1
    QString GetValueAt(int index) const;         // empty outside 0 .. Count - 1
    int Count() const { return int(m_keys.size()); }
    bool Clear();

private:
    QStringList m_keys;
    QStringList m_values;  // the value of the key at the same index
};

}  // namespace core
