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
    void setTimeBtnState(TTimeBtnState state) { setDateBtnState(state); }
};

class TTimeButton : public TDateButton {
    Q_OBJECT
public:
    explicit TTimeButton(QWidget* parent = nullptr);
};

}  // namespace controls
