/*
 * Exercises the TTime and TDate value types: reading them from text, stepping with wrap-around,
 * clamping of out-of-range parts, numeric values, calendar-grid cells, week numbers and when
 * OnChange fires. The fixture sets the default QLocale to Czech before each test and restores the
 * system locale afterwards, so date texts have known separators. One test switches to US English
 * to check that the separator follows the locale. Two helpers feed Latin-1 text into a TDate and
 * render a TTime as zero-padded hh:mm:ss.
 */
#include "core/datetime.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

using namespace core;

namespace {

// The system runs under a Czech locale; tests pin it so the separators are known.
class DateTimeTest : public ::testing::Test {
protected:
    // Restoring the locale in TearDown matters because LocaleSeparatorsRoundTrip changes the
    // default inside the test; without it, later tests would see slashes.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// The text goes through fromLatin1, so callers must pass Latin-1 bytes.
void setDate(TDate& date, const char* text)
{
    date.SetText(QString::fromLatin1(text));
}

// Built from Hour/Minute/Second rather than GetText, so the check does not depend on ShowSeconds;
// for example 8, 5 and 9 give "08:05:09".
QString timeText(const TTime& time)
{
    return QStringLiteral("%1:%2:%3")
        .arg(time.Hour(), 2, 10, QChar(u'0'))
        .arg(time.Minute(), 2, 10, QChar(u'0'))
        .arg(time.Second(), 2, 10, QChar(u'0'));
}

}  // namespace

TEST_F(DateTimeTest, TimeStepsWrapAndFireOnce)
{
    TTime t;
    int events = 0;
    t.OnChange = [&](TTime&) { ++events; };
    t.SetText("23:59:59");
    // The counter is reset after SetText so that only the step events below are counted.
    events = 0;
    t.IncSecond();
    EXPECT_EQ(timeText(t), "00:00:00");
    EXPECT_EQ(events, 1);  // the innermost call fires, not every level
    t.DecSecond();
    EXPECT_EQ(timeText(t), "23:59:59");
    EXPECT_EQ(events, 2);
    // From 23:59:59, IncMinute carries into the hour and gives 00:00:59 with the seconds kept;
    // DecHour then wraps hour 00 back to 23.
    t.IncMinute();
    EXPECT_EQ(timeText(t), "00:00:59");
    t.DecHour();
    EXPECT_EQ(timeText(t), "23:00:59");
    EXPECT_EQ(events, 4);
}

TEST_F(DateTimeTest, TimeFromText)
{
    // The hour and minute are read at fixed character positions and any separator is accepted.
    // Out-of-range parts clamp to 23, 59 and 59, negative parts clamp to 0, and empty text gives
    // midnight.
    const struct {
        const char* text;
        const char* time;
    } cases[] = {
        {"07:30", "07:30:00"},
        {"7:30", "07:00:00"},  // the minute stands at characters 4-5
        {"12.34.56", "12:34:56"},
        {"99:99:99", "23:59:59"},
        {"-5:-5:-5", "00:00:00"},
        {"", "00:00:00"},
    };
    for (const auto& c : cases) {
        TTime t;
        t.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(timeText(t), c.time) << c.text;
    }
}

TEST_F(DateTimeTest, TimeTextValueAndSetters)
{
    TTime t;
    t.SetText("08:05:09");
    // Without ShowSeconds the text stops at the minutes.
    EXPECT_EQ(t.GetText(), "08:05");
    t.ShowSeconds = true;
    EXPECT_EQ(t.GetText(), "08:05:09");
    // The value counts hundredths of a second: 8*360000 + 5*6000 + 9*100 = 2910900.
    EXPECT_EQ(t.GetValue(), 8 * 360000 + 5 * 6000 + 9 * 100);

    int events = 0;
    t.OnChange = [&](TTime&) { ++events; };
    t.SetValue(t.GetValue());
    EXPECT_EQ(events, 1);  // SetValue always fires
    // Minus 100 hundredths is one second before midnight, so the time wraps to 23:59:59.
    t.SetValue(-100);
    EXPECT_EQ(timeText(t), "23:59:59");
    t.SetHour(23);
    EXPECT_EQ(events, 2);  // same part: nothing
    t.SetHour(40);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(events, 3);  // a different value fires even when clamping gives the old part

    TTime other;
    other.SetText("01:02:03");
    // Assign copies the time and fires only when the time differs, as the second Assign shows.
    t.Assign(other);
    EXPECT_EQ(timeText(t), "01:02:03");
    EXPECT_TRUE(t.ShowSeconds);  // not copied
    EXPECT_EQ(events, 4);
    t.Assign(other);
    EXPECT_EQ(events, 4);
}

TEST_F(DateTimeTest, DateFromText)
{
    // Each text is read into a date that already holds 10.06.2011, so the parts a short text
    // leaves alone stay visible. A day past the month's end clamps to its last day, a month past
    // 12 clamps to 12, and years below 1899 clamp to 1899. "  .  .    " is the empty date,
    // 01.01.1899.
    const struct {
        const char* text;
        int year, month, day;
    } cases[] = {
        {"15.3", 2011, 1, 15},  // keeps the year, the month has no closing separator
        {"31.2.2011", 2011, 2, 28},
        {"1.13.2011", 2011, 12, 1},
        {"  .  .    ", 1899, 1, 1},
        {"29.02.2012", 2012, 2, 29},
        {"05.06.11", 1899, 6, 5},  // two-digit years are not widened here
        {"99999999999.1.2011", 2011, 1, 31},
        {"15", 2011, 6, 1},  // no separator: only the day, and it reads as empty
    };
    for (const auto& c : cases) {
        TDate d;
        setDate(d, "10.06.2011");
        setDate(d, c.text);
        EXPECT_EQ(d.Year(), c.year) << c.text;
        EXPECT_EQ(d.Month(), c.month) << c.text;
        EXPECT_EQ(d.Day(), c.day) << c.text;
    }
    // The empty date renders back as blanks laid out in the separator pattern.
    TDate empty;
    setDate(empty, "  .  .    ");
    EXPECT_EQ(empty.GetText(), "  .  .    ");
}

TEST_F(DateTimeTest, DayStepsAndMonthSteps)
{
    const struct {
        const char* from;
        // PrevDay crosses month and year ends and honours leap February. Month steps keep the day
        // unless the target month is shorter: 31.01.2011 plus one month clamps to 28.02.2011, and
        // 15.11.2011 plus 14 months carries two years to 15.01.2013.
        int months;  // 0: one day back
        const char* to;
    } cases[] = {
        {"01.03.2011", 0, "28.02.2011"},
        {"01.03.2012", 0, "29.02.2012"},
        {"01.05.2011", 0, "30.04.2011"},
        {"01.04.2011", 0, "31.03.2011"},
        {"01.01.2011", 0, "31.12.2010"},
        {"31.01.2011", 1, "28.02.2011"},
        {"15.03.2011", -5, "15.10.2010"},
        {"15.01.2011", -1, "15.12.2010"},
        {"15.11.2011", 14, "15.01.2013"},
        {"31.03.2012", -25, "28.02.2010"},
    };
    for (const auto& c : cases) {
        TDate d;
        setDate(d, c.from);
        if (c.months == 0)
            d.PrevDay();
        else if (c.months > 0)
            d.IncMonths(c.months);
        else
            d.DecMonths(-c.months);
        EXPECT_EQ(d.GetText(), c.to) << c.from << " " << c.months;
    }
    TDate d;
    setDate(d, "31.12.2010");
    d.NextDay();
    EXPECT_EQ(d.GetText(), "01.01.2011");
    // January 2011 has 31 days and February has 28, so 59 days after 01.01 is 01.03.2011.
    d.AddDays(59);
    EXPECT_EQ(d.GetText(), "01.03.2011");
    // The span from March 2010 to February 2011 holds no 29 February, so 365 days back lands on
    // the same calendar date.
    d.SubDays(365);
    EXPECT_EQ(d.GetText(), "01.03.2010");
}

TEST_F(DateTimeTest, YearSetter)
{
    TDate d;
    setDate(d, "15.06.2011");
    d.SetYear(11);
    EXPECT_EQ(d.Year(), QDate::currentDate().year() / 100 * 100);
    // Years are clamped to the range 1899 through 9999.
    d.SetYear(1850);
    EXPECT_EQ(d.Year(), 1899);
    d.SetYear(20000);
    EXPECT_EQ(d.Year(), 9999);
    setDate(d, "29.02.2012");
    // Moving 29.02 into a non-leap year clamps the day to 28.
    d.SetYear(2011);
    EXPECT_EQ(d.GetText(), "28.02.2011");
}

TEST_F(DateTimeTest, DayNumbersAndValues)
{
    TDate d;
    // Day number 1 is 01.01.1900, and GetValue is always one higher than GetDayNumber (2.0 here,
    // 40544 against 40543 below). The value counts days from 30.12.1899, as the QDate::daysTo
    // comparison shows.
    setDate(d, "01.01.1900");
    EXPECT_EQ(d.GetDayNumber(), 1);
    EXPECT_DOUBLE_EQ(d.GetValue(), 2.0);
    EXPECT_EQ(d.DayOfWeek(), 1);
    EXPECT_EQ(d.GetText(), "  .  .    ");  // day number 1 is shown empty too

    d.SetValue(40544.0);
    EXPECT_EQ(d.GetText(), "01.01.2011");
    EXPECT_EQ(d.GetDayNumber(), 40543);
    EXPECT_EQ(d.GetValue(), QDate(1899, 12, 30).daysTo(QDate(2011, 1, 1)));
    d.SetValue(40544.75);  // the time of day is dropped
    EXPECT_EQ(d.GetDayNumber(), 40543);

    // Days of the week run from Monday as 1 to Sunday as 7: 03.01.2011 is a Monday and 09.01.2011
    // a Sunday.
    setDate(d, "03.01.2011");
    EXPECT_EQ(d.DayOfWeek(), 1);
    setDate(d, "09.01.2011");
    EXPECT_EQ(d.DayOfWeek(), 7);

    setDate(d, "31.12.1899");
    EXPECT_EQ(d.GetDayNumber(), -31);
    setDate(d, "01.01.1899");
    EXPECT_EQ(d.GetDayNumber(), -335);

    // A value below 1, a negative value and NaN all give the empty date, whose value stays below
    // 2.0.
    for (const double value : {0.5, -10.0, std::nan("")}) {
        d.SetValue(value);
        EXPECT_EQ(d.GetText(), "  .  .    ") << value;
        EXPECT_LT(d.GetValue(), 2.0) << value;
    }
    // A huge value clamps to the last representable day.
    d.SetValue(1e12);
    EXPECT_EQ(d.GetText(), "31.12.9999");

    TDate other;
    setDate(other, "01.03.2011");
    setDate(d, "01.03.2012");
    // The year back from 01.03.2012 contains 29.02.2012, hence 366 days.
    EXPECT_EQ(d.DaysBetween(other), 366);
    EXPECT_TRUE(d.GetLeapYear());
    // 1900 is a century year not divisible by 400, so February has 28 days; 2000 is divisible by
    // 400 and gets 29. An invalid month yields 0.
    EXPECT_EQ(TDate::DaysInMonthOf(2, 1900), 28);
    EXPECT_EQ(TDate::DaysInMonthOf(2, 2000), 29);
    EXPECT_EQ(TDate::DaysInMonthOf(13, 2000), 0);
}

TEST_F(DateTimeTest, DateEventsFireOnChangeOnly)
{
    TDate d;
    setDate(d, "15.06.2011");
    int events = 0;
    d.OnChange = [&](TDate&) { ++events; };
    // Setting the same day or the same text fires nothing.
    d.SetDay(15);
    d.SetText("15.06.2011");
    EXPECT_EQ(events, 0);
    // June has 30 days, so day 40 clamps to 30 and fires once.
    d.SetDay(40);
    EXPECT_EQ(d.Day(), 30);
    EXPECT_EQ(events, 1);
    // Switching to February 2011 pulls day 30 down to 28 in the same single event.
    d.SetMonth(2);
    EXPECT_EQ(d.Day(), 28);
    EXPECT_EQ(events, 2);
    TDate other;
    setDate(other, "28.02.2011");
    other.SetLangType(ltCzech);
    // other holds the date d already has, so Assign fires nothing. The language type stays per
    // object, which the month names below show.
    d.Assign(other);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(d.LangType(), ltEnglish);  // not copied
    EXPECT_EQ(d.MonthName(), "february");
    EXPECT_EQ(other.MonthName(), "únor");
}

TEST_F(DateTimeTest, GridCellsAndWeeks)
{
    TDate d;
    // Columns run Monday 0 to Sunday 6 and rows count weeks of the month from 0. 31.03.2011 is a
    // Thursday in the fifth week, so it gets column 3 and row 4.
    setDate(d, "01.03.2011");  // a Tuesday
    EXPECT_EQ(d.GetGridCell(), (TGridCell{1, 0}));
    setDate(d, "31.03.2011");
    EXPECT_EQ(d.GetGridCell(), (TGridCell{3, 4}));
    // Round trip for every March day: the cell of day N, applied to a date in the same month, must
    // give day N back.
    for (int day = 1; day <= 31; ++day) {
        TDate probe;
        probe.SetText(QStringLiteral("%1.03.2011").arg(day));
        const TGridCell cell = probe.GetGridCell();
        d.SetText("15.03.2011");
        d.SetGridCell(cell.column, cell.row);
        EXPECT_EQ(d.Day(), day);
    }
    d.SetText("15.03.2011");
    d.SetGridCell(0, 0);  // before the 1st: the neighbouring month
    EXPECT_EQ(d.GetText(), "28.02.2011");

    const struct {
        const char* text;
        int week;
    } weeks[] = {{"01.01.2011", 1}, {"02.01.2011", 1}, {"03.01.2011", 2}, {"31.12.2011", 53}, {"01.01.2007", 1},
                 {"08.01.2007", 2}};
    for (const auto& w : weeks) {
        setDate(d, w.text);
        EXPECT_EQ(d.WeekOfYear(), w.week) << w.text;
    }
}

TEST_F(DateTimeTest, LocaleSeparatorsRoundTrip)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TDate d;
    setDate(d, "15.03.2011");
    // Under US English the separator becomes '/', but the order stays day, month, year. GetText
    // output reads back to the same date, and the time separator stays ':'.
    EXPECT_EQ(d.GetText(), "15/03/2011");
    d.SetText(d.GetText());
    EXPECT_EQ(d.GetText(), "15/03/2011");
    EXPECT_EQ(TimeSeparator(), u':');
}
