/*
 * Keeps two parallel string lists and finds a key by a linear search of the keys.
 */
#include "core/assocarray.h"

namespace core {

int TAssocArray::IndexOf(const QString& key) const
{
    return int(m_keys.indexOf(key));
}

int TAssocArray::SetValue(const QString& key, const QString& value)
{
    const int index = IndexOf(key);
    if (index >= 0) {
        m_values[index] = value;
        return index;
    }
    m_keys.append(key);
    m_values.append(value);
    return Count() - 1;
}

QString TAssocArray::GetValue(const QString& key) const
{
    // A missing key gives index -1, which GetValueAt turns into an empty string, the same as for a
    // key whose value is empty.
    return GetValueAt(IndexOf(key));
}

QString TAssocArray::GetKey(int index) const
{
    return index >= 0 && index < Count() ? m_keys[index] : QString();
}

QString TAssocArray::GetValueAt(int index) const
{
    return index >= 0 && index < Count() ? m_values[index] : QString();
}

bool TAssocArray::Clear()
{
    m_keys.clear();
    m_values.clear();
    // Always reports success.
    return true;
}

}  // namespace core
