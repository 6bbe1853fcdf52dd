/*
 * Keys sit in a fixed array, with m_pos the current slot and m_count the number of slots in use; a
 * push drops the slots after m_pos.
 */
#include "mainwindow/visithistory.h"

#include <algorithm>

namespace mainwindow {

void TVisitHistory::PushHistory(const QString& key)
{
    // With 99 slots in use (m_count 99, m_pos 98), every key shifts left by one and the push
    // leaves m_pos at 98 and m_count at 99.
    if (m_count >= Slots - 1) {
        std::move(m_slots.begin() + 1, m_slots.end(), m_slots.begin());
        m_slots.back().clear();
        --m_count;
        --m_pos;
    }
    ++m_pos;
    m_slots[size_t(m_pos)] = key;
    m_count = m_pos + 1;
}

std::optional<QString> TVisitHistory::Back()
{
    if (m_pos == 0)
        return std::nullopt;
    --m_pos;
    return m_slots[size_t(m_pos)];
}

std::optional<QString> TVisitHistory::Forward()
{
    if (m_pos >= m_count - 1)
        return std::nullopt;
    ++m_pos;
    return m_slots[size_t(m_pos)];
}

}  // namespace mainwindow
