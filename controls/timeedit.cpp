/*
 * Keeps a masked entry in step with one time, or a range of two. The text is always rebuilt from
 * m_firstTime and m_lastTime by TimesChanged. Typed text goes back into the times through
 * TextToValues, for the whole field, or PartComplete, for one part. m_bound stops the rebuild
 * while TextToValues writes the times, whose OnChange would otherwise rewrite the text mid-parse.
 * The buttons and StepUp/StepDown step the single time, or the last time of a range.
 */
#include "controls/timeedit.h"

#include "controls/entrylayouts.h"
#include "controls/localeseparators.h"
#include "controls/timebutton.h"

namespace controls {

TCustomTimeEdit::TCustomTimeEdit(QWidget* parent) : MaskedEntryEdit(parent)
{
    // Any change to either time rewrites the text, unless m_bound is false.
    m_firstTime.OnChange = [this](core::TTime&) { TimesChanged(); };
    m_lastTime.OnChange = [this](core::TTime&) { TimesChanged(); };
    m_buttons = new TTimeButton(this);
    m_buttons->resize(16, 16);
    m_buttons->SetFocusControl(this);
    // Accelerate is turned on here, but step moves one unit per call whatever the buttons pass.
    m_buttons->UpButton()->SetAccelerate(true);
    m_buttons->DownButton()->SetAccelerate(true);
    connect(m_buttons, &TDateButton::OnUpClick, this, [this] { StepUp(); });
    connect(m_buttons, &TDateButton::OnDownClick, this, [this] { StepDown(); });
    setButtons(m_buttons);
    rebuildLayout();
    // Fills the text from the initial times once the layout exists.
    TimesChanged();
}

void TCustomTimeEdit::rebuildLayout()
{
    // The mask depends on single or range, seconds shown or not, and the current locale
    // separators, so it is rebuilt whenever one of these changes.
    setEntryLayout(timeEntryLayout(m_timeType == ttTimeRange, m_viewSeconds, core::TimeSeparator(),
                                   core::DateSeparator(), decimalSeparator()));
}

void TCustomTimeEdit::TimesChanged()
{
    if (!m_bound)
        return;
    // Example: a range without seconds reads like "08:30-17:00", and a single time like "08:30".
    QString text = m_firstTime.GetText();
    if (m_timeType == ttTimeRange)
        text += u'-' + m_lastTime.GetText();
    setEntryText(text);
}

void TCustomTimeEdit::SetFirstTime(const core::TTime& time)
{
    // Assigning a time to itself is skipped.
    if (&time == &m_firstTime)
        return;
    m_firstTime.Assign(time);
    ValueChanged();
}

void TCustomTimeEdit::SetLastTime(const core::TTime& time)
{
    if (&time == &m_lastTime)
        return;
    m_lastTime.Assign(time);
    ValueChanged();
}

void TCustomTimeEdit::SetTimeType(TTimeType type)
{
    if (type == m_timeType)
        return;
    m_timeType = type;
    rebuildLayout();
    TimesChanged();
}

void TCustomTimeEdit::SetViewSeconds(bool on)
{
    if (on == m_viewSeconds)
        return;
    // The times' own ShowSeconds is kept in step with the edit, so the text they produce fits the
    // new layout.
    m_firstTime.ShowSeconds = on;
    m_lastTime.ShowSeconds = on;
    m_viewSeconds = on;
    rebuildLayout();
    TimesChanged();
}

bool TCustomTimeEdit::IsValidChar(QChar key) const
{
    // The minus sign is always accepted because it separates the two times of a range.
    return key == u'-' || (key >= u'0' && key <= u'9') || key == core::DateSeparator() ||
           key == decimalSeparator() || key == core::TimeSeparator();
}

void TCustomTimeEdit::readTime(core::TTime& time, const QString& text)
{
    // Without seconds the text holds only hours and minutes, so a zero seconds part is appended
    // before parsing.
    time.SetText(m_viewSeconds ? text : text + core::TimeSeparator() + QStringLiteral("00"));
}

void TCustomTimeEdit::PartComplete(int value)
{
    const QString text = Text();
    // 5 characters is "hh:mm" and 8 is "hh:mm:ss". The first time is read from the left, the last
    // from the right.
    const int width = m_viewSeconds ? 8 : 5;
    if (value == 0) {
        readTime(m_firstTime, text.left(width));
        if (m_timeType == ttTimeSingle)
            m_lastTime.Assign(m_firstTime);
    } else {
        readTime(m_lastTime, text.right(width));
    }
    // Rewritten even when the time did not change, so that every part reads normalised.
    TimesChanged();
    ValueChanged();
}

void TCustomTimeEdit::TextToValues()
{
    const QString text = Text();
    const int width = m_viewSeconds ? 8 : 5;
    // Assigning and swapping the times fires their OnChange, which must not rewrite the text being
    // parsed.
    m_bound = false;
    readTime(m_firstTime, text.left(width));
    if (m_timeType == ttTimeSingle) {
        m_lastTime.Assign(m_firstTime);
    } else {
        readTime(m_lastTime, text.right(width));
        // A range is kept in order. Example: "17:00-08:30" ends with 08:30 first and 17:00 last.
        if (m_lastTime.GetValue() < m_firstTime.GetValue()) {
            const int first = m_firstTime.GetValue();
            m_firstTime.SetValue(m_lastTime.GetValue());
            m_lastTime.SetValue(first);
        }
    }
    m_bound = true;
    TimesChanged();
}

void TCustomTimeEdit::step(bool up)
{
    // A read-only edit ignores the buttons and step calls.
    if (isReadOnly())
        return;
    // A range steps only its last time.
    core::TTime& time = m_timeType == ttTimeSingle ? m_firstTime : m_lastTime;
    switch (m_timeIncrement) {
    case tiHour:
        up ? time.IncHour() : time.DecHour();
        break;
    case tiMinute:
        up ? time.IncMinute() : time.DecMinute();
        break;
    case tiSecond:
        up ? time.IncSecond() : time.DecSecond();
        break;
    }
    TimesChanged();
    // The whole text is selected again after a step.
    selectAllAfterStep();
    ValueChanged();
}

// units is ignored, so every call moves exactly one step of TimeIncrement.
void TCustomTimeEdit::StepUp(int)
{
    step(true);
}

void TCustomTimeEdit::StepDown(int)
{
    step(false);
}

}  // namespace controls
