// The step of a held speed button: 1 at the press, raised every 21st tick along a fixed table.
#pragma once

#include <array>
#include <cstdint>

namespace controls {

inline constexpr std::array<std::uint8_t, 11> AccelerationSteps{1, 2, 5, 10, 15, 20, 25, 30, 40, 50, 100};

class RepeatAccelerator {
public:
    void press();
    // One repeat tick; with accelerate off the step never grows.
    void tick(bool accelerate);
    std::uint8_t increment() const { return m_increment; }

private:
    std::uint8_t m_increment = 0;
    std::uint8_t m_ticks = 0;
    std::uint8_t m_level = 0;
};

}  // namespace controls
