// The visit history of the main window: keys (CISLO + NR) of the entries shown, Back and Forward.
// It lives with the window and is not stored. Slot 0 stays empty until the history first overflows,
// so Back from the first visit reaches an empty key, which finds no entry.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace mainwindow {

class TVisitHistory {
public:
    static constexpr int Slots = 100;

    // Records a visit after the current position; later entries are dropped, and at most 99 slots
    // are in use (the oldest goes first).
    void PushHistory(const QString& key);
    // The key to go to, or nothing at the end of the history.
    std::optional<QString> Back();
    std::optional<QString> Forward();

    int HistoryCount() const { return m_count; }
    int HistoryPos() const { return m_pos; }

private:
    std::array<QString, Slots> m_slots;
    int m_count = 0;
    int m_pos = 0;
};

}  // namespace mainwindow
