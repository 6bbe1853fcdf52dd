/*
 * TCustomDateEdit keeps a first and a last date and mirrors them into a masked entry text: one
 * date for a single date, or first and last joined by '-' for a range. Completed parts of the
 * typed text are parsed back into the dates. The up/down pair steps the edited date by day, month
 * or year. The calendar button opens a popup TDateGrid seeded with the dates, and takes its
 * selection back when the popup hides. Both dates call DatesChanged on each change, which rewrites
 * the text; m_bound stops that while TextToValues updates both dates.
 */
#include "controls/dateedit.h"

#include "controls/datebutton.h"
#include "controls/dategrid.h"
#include "controls/entrylayouts.h"
#include "controls/glyphs.h"
#include "controls/localeseparators.h"

#include <QEvent>
#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

namespace controls {

TCustomDateEdit::TCustomDateEdit(QWidget* parent) : MaskedEntryEdit(parent)
{
    m_firstDate.OnChange = [this](core::TDate&) { DatesChanged(); };
    m_lastDate.OnChange = [this](core::TDate&) { DatesChanged(); };

    m_buttons = new TDateButton(this);
    m_buttons->resize(16, 16);
    m_buttons->SetFocusControl(this);
    m_buttons->UpButton()->SetAccelerate(true);
    m_buttons->DownButton()->SetAccelerate(true);
    // Each click steps by the half's Increment, and StepUp and StepDown raise anything below 1 to
    // 1.
    connect(m_buttons, &TDateButton::OnUpClick, this, [this] { StepUp(m_buttons->UpButton()->Increment()); });
    connect(m_buttons, &TDateButton::OnDownClick, this, [this] { StepDown(m_buttons->DownButton()->Increment()); });

    m_calendarButton = new TDateSpeedButton(this);
    m_calendarButton->setGeometry(1, 1, 16, 16);
    m_calendarButton->setCursor(Qt::ArrowCursor);
    m_calendarButton->setIcon(controlGlyph("DIARY"));
    m_calendarButton->setIconSize(QSize(11, 12));
    connect(m_calendarButton, &QAbstractButton::clicked, this, &TCustomDateEdit::CalendarButtonClick);

    m_popup = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new TDateGrid(m_popup);
    layout->addWidget(m_calendar);
    m_popup->installEventFilter(this);
    connect(m_calendar, &TDateGrid::OnClick, this, &TCustomDateEdit::CalendarClick);

    setButtons(m_buttons, m_calendarButton);
    setEntryLayout(dateEntryLayout(false, core::DateSeparator(), decimalSeparator()));
    // Writes the initial text from the two dates.
    DatesChanged();
}

void TCustomDateEdit::DatesChanged()
{
    if (!m_bound)
        return;
    QString text = m_firstDate.GetText();
    // PartComplete and TextToValues read the first and the last ten characters of the text back as
    // the two dates.
    if (m_dateType == dtDateRange)
        text += u'-' + m_lastDate.GetText();
    setEntryText(text);
}

void TCustomDateEdit::SetFirstDate(const core::TDate& date)
{
    // Passing the edit's own date object skips both the assignment and ValueChanged.
    if (&date == &m_firstDate)
        return;
    m_firstDate.Assign(date);
    ValueChanged();
}

void TCustomDateEdit::SetLastDate(const core::TDate& date)
{
    if (&date == &m_lastDate)
        return;
    m_lastDate.Assign(date);
    ValueChanged();
}

void TCustomDateEdit::SetDateType(TDateType type)
{
    if (type == m_dateType)
        return;
    m_dateType = type;
    // The entry layout is rebuilt for one or two dates before the text is rewritten in the new
    // form.
    setEntryLayout(dateEntryLayout(type == dtDateRange, core::DateSeparator(), decimalSeparator()));
    DatesChanged();
}

void TCustomDateEdit::SetLangType(core::TLangType lang)
{
    if (lang == m_langType)
        return;
    m_langType = lang;
    m_firstDate.SetLangType(lang);
    m_lastDate.SetLangType(lang);
}

bool TCustomDateEdit::IsValidChar(QChar key) const
{
    // With the editor disabled, no typed character is accepted.
    if (!m_editorEnabled)
        return false;
    return key == u'-' || (key >= u'0' && key <= u'9') || key == core::DateSeparator() || key == decimalSeparator();
}

void TCustomDateEdit::PartComplete(int value)
{
    const QString text = Text();
    // Part 0 is the first date, and any other value is the last date. In single mode the last date
    // copies the first.
    if (value == 0) {
        m_firstDate.SetText(text.left(10));
        if (m_dateType == dtDateSingle)
            m_lastDate.Assign(m_firstDate);
    } else {
        m_lastDate.SetText(text.right(10));
    }
    // Rewritten even when the date did not change, so that every part reads normalised.
    DatesChanged();
    ValueChanged();
}

void TCustomDateEdit::TextToValues()
{
    const QString text = Text();
    // Turned off so the text is written once, after both dates are set and put in order.
    m_bound = false;
    m_firstDate.SetText(text.left(10));
    if (m_dateType == dtDateSingle) {
        m_lastDate.Assign(m_firstDate);
    } else {
        m_lastDate.SetText(text.right(10));
        // A reversed range is swapped: day numbers 500 and 480 become 480..500.
        if (m_lastDate.GetDayNumber() < m_firstDate.GetDayNumber()) {
            const int first = m_firstDate.GetDayNumber();
            m_firstDate.SetDayNumber(m_lastDate.GetDayNumber());
            m_lastDate.SetDayNumber(first);
        }
    }
    m_bound = true;
    DatesChanged();
}

void TCustomDateEdit::step(int units)
{
    if (isReadOnly())
        return;
    // Single mode steps the first date; range mode steps the last date.
    core::TDate& date = m_dateType == dtDateSingle ? m_firstDate : m_lastDate;
    const int n = std::abs(units);
    switch (m_dateIncrement) {
    case diDay:
        // The sign chooses the direction and the absolute value the count, because AddDays and
        // SubDays each take a positive count.
        units > 0 ? date.AddDays(n) : date.SubDays(n);
        break;
    case diMonth:
        units > 0 ? date.IncMonths(n) : date.DecMonths(n);
        break;
    case diYear:
        // Years take the signed units directly: -2 from year 2010 gives 2008.
        date.SetYear(date.Year() + units);
        break;
    }
    DatesChanged();
    selectAllAfterStep();
    ValueChanged();
}

void TCustomDateEdit::StepUp(int units)
{
    step(std::max(1, units));
}

void TCustomDateEdit::StepDown(int units)
{
    step(-std::max(1, units));
}

void TCustomDateEdit::CalendarButtonClick()
{
    if (isReadOnly())
        return;
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (m_popupShown) {
        m_popup->hide();
    } else {
        // The popup opens below the edit, with its right edge 2 pixels left of the edit's right
        // edge, and its left edge never below x = 0.
        const QPoint corner = mapToGlobal(QPoint(width(), height()));
        const QSize size = m_calendar->size();
        int top = corner.y();
        if (const QScreen* s = screen(); s && top + size.height() > s->geometry().bottom())
            top = corner.y() - (height() + size.height() + 2);
        m_popup->move(std::max(0, corner.x() - size.width() - 2), top);
        // The calendar's single-date option follows the edit's date type.
        m_calendar->SetOptions(m_dateType == dtDateSingle ? m_calendar->Options() | goSingleDate
                                                          : m_calendar->Options() & ~TGridOptions(goSingleDate));
        m_calendar->CursorDate().Assign(m_firstDate);
        // A value of zero or below counts as an empty date.
        if (m_firstDate.GetValue() > 0) {
            m_calendar->SetFirstDate(m_firstDate);
        } else {
            // An empty date opens the calendar at today.
            const core::TDate today;
            m_calendar->CursorDate().Assign(today);
            m_calendar->SetFirstDate(today);
        }
        m_calendar->SetLastDate(m_lastDate);
        m_calendar->SetLangType(m_langType);
        m_calendar->update();
        m_popup->show();
        m_calendar->setFocus(Qt::PopupFocusReason);
        ValueChanged();
    }
    // The toggle records the popup state for the next button click.
    m_popupShown = !m_popupShown;
}

bool TCustomDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The popup hides when it is clicked away or closed: the calendar's dates are taken over.
    if (watched == m_popup && event->type() == QEvent::Hide && !m_closing)
        PopupDeactivate();
    return MaskedEntryEdit::eventFilter(watched, event);
}

void TCustomDateEdit::PopupDeactivate()
{
    m_closing = true;
    m_popup->hide();
    m_closing = false;
    // The calendar's dates are taken over first, and TextToValues then reorders them through the
    // entry text.
    m_firstDate.Assign(m_calendar->FirstDate());
    m_lastDate.Assign(m_calendar->LastDate());
    TextToValues();
    setFocus(Qt::OtherFocusReason);
}

void TCustomDateEdit::CalendarClick()
{
    PopupDeactivate();
    // Closing by a click resets the flag, so the next button click opens the popup again.
    m_popupShown = false;
}

}  // namespace controls
