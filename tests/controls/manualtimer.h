// A repeat timer that ticks only when a test says so.
#pragma once

#include "controls/repeattimer.h"

#include <memory>

namespace testutil {

class ManualTimer : public controls::RepeatTimer {
public:
    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // Fires one timeout when running; false when stopped.
    bool fire()
    {
        if (!m_active)
            return false;
        onTimeout();
        return true;
    }

private:
    int m_interval = 0;
    bool m_active = false;
};

// Installs manual timers for the buttons created in its lifetime and keeps hold of the last one.
class ManualTimers {
public:
    ManualTimers()
    {
        controls::setRepeatTimerFactory([this] {
            auto timer = std::make_unique<ManualTimer>();
            last = timer.get();
            return timer;
        });
    }
    ~ManualTimers() { controls::setRepeatTimerFactory({}); }
    ManualTimer* last = nullptr;
};

}  // namespace testutil
