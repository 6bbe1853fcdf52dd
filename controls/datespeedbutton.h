// A speed button that clicks again and again while held, optionally raising its step.
#pragma once

#include "controls/repeataccelerator.h"
#include "controls/repeattimer.h"

#include <QFlags>
#include <QToolButton>
#include <memory>

namespace controls {

enum TDateBtn : unsigned { tbFocusRect = 1, tbAllowTimer = 2 };
Q_DECLARE_FLAGS(TDateBtnState, TDateBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDateBtnState)

class TDateSpeedButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int FirstRepeatMs = 400;
    static constexpr int RepeatMs = 100;

    explicit TDateSpeedButton(QWidget* parent = nullptr);
    ~TDateSpeedButton() override;

    TDateBtnState DateBtnState() const { return m_state; }
    void SetDateBtnState(TDateBtnState state);
    bool Accelerate() const { return m_accelerate; }
    void SetAccelerate(bool on) { m_accelerate = on; }
    // The step of the current click: 1 for a press, raised while held with Accelerate on.
    int Increment() const { return m_accelerator.increment(); }

    // A click from the keyboard: one plain step, whatever an earlier hold reached.
    void keyClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the repeat timer runs at each tick.
    void timerTick();

    TDateBtnState m_state;
    bool m_accelerate = false;
    RepeatAccelerator m_accelerator;
    std::unique_ptr<RepeatTimer> m_timer;
};

}  // namespace controls
