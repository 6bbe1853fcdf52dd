// The field for a time of day, or a range of two, typed as digits over "hh:mm" or "hh:mm:ss".
#pragma once

#include "controls/maskededit.h"
#include "core/datetime.h"

namespace controls {

class TTimeButton;

enum TTimeType { ttTimeSingle, ttTimeRange };
enum TTimeIncrement { tiHour, tiMinute, tiSecond };

class TCustomTimeEdit : public MaskedEntryEdit {
    Q_OBJECT
public:
    explicit TCustomTimeEdit(QWidget* parent = nullptr);

    core::TTime& FirstTime() { return m_firstTime; }
    core::TTime& LastTime() { return m_lastTime; }
    // Copies the time, then tells ValueChanged.
    void SetFirstTime(const core::TTime& time);
    void SetLastTime(const core::TTime& time);
    TTimeType TimeType() const { return m_timeType; }
    void SetTimeType(TTimeType type);
    TTimeIncrement TimeIncrement() const { return m_timeIncrement; }
    void SetTimeIncrement(TTimeIncrement increment) { m_timeIncrement = increment; }
    bool ViewSeconds() const { return m_viewSeconds; }
    void SetViewSeconds(bool on);
    TTimeButton* Buttons() const { return m_buttons; }

    // One step is always one unit, however long a button is held.
    void StepUp(int units = 1) override;
    void StepDown(int units = 1) override;

protected:
    bool IsValidChar(QChar key) const override;
    void TextToValues() override;
    void PartComplete(int value) override;

private:
    void TimesChanged();
    void rebuildLayout();
    void step(bool up);
    void readTime(core::TTime& time, const QString& text);

    core::TTime m_firstTime;
    core::TTime m_lastTime;
    TTimeType m_timeType = ttTimeSingle;
    TTimeIncrement m_timeIncrement = tiMinute;
    bool m_viewSeconds = false;
    bool m_bound = true;
    TTimeButton* m_buttons = nullptr;
};

class TTimeEdit : public TCustomTimeEdit {
    Q_OBJECT
public:
    using TCustomTimeEdit::TCustomTimeEdit;
};

}  // namespace controls
