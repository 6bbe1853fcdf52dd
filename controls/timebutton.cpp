/*
 * Builds the up/down pair from TTimeSpeedButton with the TIMEPLUS and TIMEMINUS names.
 */
#include "controls/timebutton.h"

namespace controls {

TTimeButton::TTimeButton(QWidget* parent)
    : TDateButton(parent, [](QWidget* p) { return new TTimeSpeedButton(p); }, "TIMEPLUS", "TIMEMINUS")
{
}

}  // namespace controls
