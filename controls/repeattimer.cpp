/*
 * Builds repeat timers from the installed factory, or a QtRepeatTimer when none is set.
 */
#include "controls/repeattimer.h"

namespace controls {

QtRepeatTimer::QtRepeatTimer()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (onTimeout)
            onTimeout();
    });
}

namespace {
RepeatTimerFactory& factory()
{
    static RepeatTimerFactory f;
    return f;
}
}  // namespace

void setRepeatTimerFactory(RepeatTimerFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<RepeatTimer> makeRepeatTimer()
{
    // An empty factory, even one installed later, falls back to the QTimer one.
    if (factory())
        return factory()();
    return std::make_unique<QtRepeatTimer>();
}

}  // namespace controls
