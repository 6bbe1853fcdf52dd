// The timer behind a held speed button, behind a seam so that tests can tick it by hand.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace controls {

class RepeatTimer {
public:
    virtual ~RepeatTimer() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> onTimeout;
};

// The real one: a QTimer on the GUI thread.
class QtRepeatTimer : public RepeatTimer {
public:
    QtRepeatTimer();
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

using RepeatTimerFactory = std::function<std::unique_ptr<RepeatTimer>()>;

// Makes the timer of every speed button created afterwards; tests install a manual one.
void setRepeatTimerFactory(RepeatTimerFactory factory);
std::unique_ptr<RepeatTimer> makeRepeatTimer();

}  // namespace controls
