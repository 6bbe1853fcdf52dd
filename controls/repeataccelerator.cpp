/*
 * Raises the step of a held button along AccelerationSteps, stopping at its last entry.
 */
#include "controls/repeataccelerator.h"

namespace controls {

void RepeatAccelerator::press()
{
    m_ticks = 0;
    m_increment = 1;
    m_level = 0;
}

void RepeatAccelerator::tick(bool accelerate)
{
    if (!accelerate)
        return;
    // Every 21st accelerated tick advances one level.
    if (++m_ticks > 20) {
        if (m_level < AccelerationSteps.size() - 1)
            ++m_level;
        m_increment = AccelerationSteps[m_level];
        m_ticks = 0;
    }
}

}  // namespace controls
