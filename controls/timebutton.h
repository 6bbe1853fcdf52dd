// The time edit's twins of the repeating speed button and the up/down pair.
#pragma once

#include "controls/datebutton.h"

namespace controls {

using TTimeBtnState = TDateBtnState;

class TTimeSpeedButton : public TDateSpeedButton {
    Q_OBJECT
public:
    using TDateSpeedButton::TDateSpeedButton;
    TTimeBtnState TimeBtnState() const { return DateBtnState(); }
    void SetTimeBtnState(TTimeBtnState state) { SetDateBtnState(state); }
};

class TTimeButton : public TDateButton {
    Q_OBJECT
public:
    explicit TTimeButton(QWidget* parent = nullptr);
};

}  // namespace controls
