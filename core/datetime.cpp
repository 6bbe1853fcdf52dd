/*
 * Implements the clamped time and date values declared in datetime.h, with the locale separators
 * and name tables they print with. Setters clamp the part they change, while Assign, SetText and
 * the date's stepping methods store all three parts through setParts, which runs Normalize and
 * calls OnChange only if a part really moved. A date converts to a day number counted from day
 * zero, the last day of 1899. Adding days, weekdays and grid cells go through that number and back
 * through SetDayNumber, which clamps it between the empty date and the last day of year 9999.
 */
#include "core/datetime.h"

#include "core/strutil.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <climits>
#include <cmath>

namespace core {

const std::array<QString, 12> CzechMonthNames{
    QStringLiteral("leden"), QStringLiteral("únor"),  QStringLiteral("březen"),  QStringLiteral("duben"),
    QStringLiteral("květen"), QStringLiteral("červen"), QStringLiteral("červenec"), QStringLiteral("srpen"),
    QStringLiteral("září"), QStringLiteral("říjen"), QStringLiteral("listopad"), QStringLiteral("prosinec")};
const std::array<QString, 12> EnglishMonthNames{
    QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),     QStringLiteral("april"),
    QStringLiteral("may"),     QStringLiteral("june"),     QStringLiteral("july"),      QStringLiteral("august"),
    QStringLiteral("september"), QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
const std::array<QString, 7> CzechDayNames{
    QStringLiteral("pondělí"), QStringLiteral("úterý"), QStringLiteral("středa"), QStringLiteral("čtvrtek"),
    QStringLiteral("pátek"), QStringLiteral("sobota"), QStringLiteral("neděle")};
const std::array<QString, 7> CzechDayAbbrevs{
    QStringLiteral("Po"), QStringLiteral("Út"), QStringLiteral("St"), QStringLiteral("Čt"),
    QStringLiteral("Pá"), QStringLiteral("So"), QStringLiteral("Ne")};
const std::array<QString, 7> EnglishDayNames{
    QStringLiteral("monday"), QStringLiteral("tuesday"), QStringLiteral("wednesday"), QStringLiteral("thursday"),
    QStringLiteral("friday"), QStringLiteral("saturday"), QStringLiteral("sunday")};
const std::array<QString, 7> EnglishDayAbbrevs{
    QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"), QStringLiteral("Th"),
    QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("Su")};

namespace {

// Years from FirstYear up are real dates; Normalize turns any smaller year into EmptyYear, the
// year of the empty date.
constexpr int FirstYear = 1900;
constexpr int EmptyYear = 1899;
// Four digits is all the text form holds.
constexpr int LastYear = 9999;

// Day number 0; GetDayNumber counts days from here, so day number 1 is the first day of FirstYear.
const QDate& dayZero()
{
    static const QDate date(1899, 12, 31);
    return date;
}

// Day number of the last day of LastYear, the upper bound that SetDayNumber and SetValue clamp to.
int lastDayNumber()
{
    return int(dayZero().daysTo(QDate(LastYear, 12, 31)));
}

// Returns the first character of a locale format that is neither a letter, a space nor a quote,
// e.g. the full stop of a "dd.MM.yyyy" pattern, or fallback when there is none.
QChar firstSeparator(const QString& format, QChar fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    }
    return fallback;
}

// Zero-pads to at least two digits: 7 gives "07"; longer numbers keep all their digits.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

// Out-of-range digits clamp like any other out-of-range part.
int parsePart(const QString& text)
{
    // Text that ParseInt rejects becomes INT_MIN when it starts with a minus sign and INT_MAX
    // otherwise, so Normalize clamps it to the lowest or highest valid value of its part; e.g. a
    // day of "99999999999" becomes the month's last day.
    try {
        return ParseInt(text);
    } catch (const EConvertError&) {
        return text.trimmed().startsWith(u'-') ? INT_MIN : INT_MAX;
    }
}

// Integer division rounded toward minus infinity: C++ truncates -1 / 100 to 0, and the correction
// makes it -1.
int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Remainder with the sign of b: floorMod(-1, 60) = -1 - (-1 * 60) = 59.
int floorMod(int a, int b)
{
    return a - floorDiv(a, b) * b;
}

// Weekday of a day number, 1 = Monday to 7 = Sunday: day 1 gives 1, days 0 and 7 give 7, day -1
// gives 6; floorMod keeps the negative numbers of the empty date in range.
int dayOfWeekOf(int dayNumber)
{
    const int r = floorMod(dayNumber, 7);
    return r == 0 ? 7 : r;
}

}  // namespace

// Looked up from QLocale() at every call, so a change of the default locale shows in the next
// text; "." when the format has no separator.
QChar DateSeparator()
{
    const QChar c = firstSeparator(QLocale().dateFormat(QLocale::ShortFormat), u'.');
    return c == u'-' ? QChar(u'.') : c;
}

QChar TimeSeparator()
{
    // The same lookup for the short time format, with ":" as the fallback and no swap of "-".
    return firstSeparator(QLocale().timeFormat(QLocale::ShortFormat), u':');
}

// ---- TTime ----

TTime::TTime()
{
    // The parts are stored directly, so construction makes no OnChange call.
    const QTime now = QTime::currentTime();
    m_hour = now.hour();
    m_minute = now.minute();
    m_second = now.second();
}

void TTime::changed()
{
    if (OnChange)
        OnChange(*this);
}

void TTime::Normalize()
{
    // Clamps each part into its range with no carry, so 75 minutes becomes 59, not one hour and 15
    // minutes.
    m_hour = std::clamp(m_hour, 0, 23);
    m_minute = std::clamp(m_minute, 0, 59);
    m_second = std::clamp(m_second, 0, 59);
}

void TTime::setParts(int hour, int minute, int second)
{
    // Saves the old parts so that OnChange is called only when the normalised result differs;
    // assigning the same time, or values that clamp back to it, makes no call.
    const int before[] = {m_hour, m_minute, m_second};
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    Normalize();
    if (before[0] != m_hour || before[1] != m_minute || before[2] != m_second)
        changed();
}

void TTime::Assign(const TTime& source)
{
    setParts(source.m_hour, source.m_minute, source.m_second);
}

void TTime::SetHour(int value)
{
    // The early return compares the value before clamping, so SetHour(30) on hour 23 still calls
    // OnChange though the hour stays 23.
    if (value == m_hour)
        return;
    m_hour = std::clamp(value, 0, 23);
    changed();
}

void TTime::SetMinute(int value)
{
    if (value == m_minute)
        return;
    m_minute = std::clamp(value, 0, 59);
    changed();
}

void TTime::SetSecond(int value)
{
    if (value == m_second)
        return;
    m_second = std::clamp(value, 0, 59);
    changed();
}

void TTime::IncHour()
{
    // Wraps from 23 to 0; nothing carries beyond the hour.
    m_hour = (m_hour + 1) % 24;
    changed();
}

void TTime::IncMinute()
{
    // On 59 the minute wraps to 0 and the carry goes to IncHour, which makes the single OnChange
    // call of this step.
    if (++m_minute == 60) {
        m_minute = 0;
        IncHour();
    } else {
        changed();
    }
}

void TTime::IncSecond()
{
    // Carries through IncMinute and IncHour as needed, so 23:59:59 becomes 00:00:00 with one
    // OnChange call.
    if (++m_second == 60) {
        m_second = 0;
        IncMinute();
    } else {
        changed();
    }
}

void TTime::DecHour()
{
    m_hour = m_hour == 0 ? 23 : m_hour - 1;
    changed();
}

void TTime::DecMinute()
{
    if (--m_minute < 0) {
        m_minute = 59;
        DecHour();
    } else {
        changed();
    }
}

void TTime::DecSecond()
{
    // Mirror of the increments: one DecSecond on 00:00:00 gives 23:59:59, again with a single
    // OnChange call.
    if (--m_second < 0) {
        m_second = 59;
        DecMinute();
    } else {
        changed();
    }
}

QString TTime::GetText() const
{
    // The separator is read once for both joins; the result is "HH:MM", or "HH:MM:SS" when
    // ShowSeconds is set.
    const QChar sep = TimeSeparator();
    QString text = twoDigits(m_hour) + sep + twoDigits(m_minute);
    if (ShowSeconds)
        text += sep + twoDigits(m_second);
    return text;
}

void TTime::SetText(const QString& text)
{
    // Reads the fixed positions 0-1, 3-4 and 6-7 through setParts, so out-of-range numbers clamp;
    // an EConvertError from ParseInt is not caught here, unlike in TDate::SetText.
    setParts(ParseInt(text.mid(0, 2)), ParseInt(text.mid(3, 2)), ParseInt(text.mid(6, 2)));
}

int TTime::GetValue() const
{
    // One hour is 360000 hundredths and one minute 6000: 01:02:03 gives 360000 + 12000 + 300 =
    // 372300, and the largest value, 23:59:59, gives 8639900.
    return m_hour * 360000 + m_minute * 6000 + m_second * 100;
}

void TTime::SetValue(int value)
{
    // Floor division, so a negative value counts back from midnight.
    m_second = floorMod(floorDiv(value, 100), 60);
    // Trace: 372300 gives second floorMod(3723, 60) = 3, minute floorMod(62, 60) = 2 and hour
    // floorMod(1, 24) = 1; -100 gives 59, 59 and 23. Hundredths below a whole second are dropped,
    // and whole days wrap away.
    m_minute = floorMod(floorDiv(value, 6000), 60);
    m_hour = floorMod(floorDiv(value, 360000), 24);
    changed();
}

// ---- TDate ----

TDate::TDate()
{
    // The parts are stored and normalised directly, so construction makes no OnChange call.
    const QDate today = QDate::currentDate();
    m_year = today.year();
    m_month = today.month();
    m_day = today.day();
    Normalize();
}

void TDate::changed()
{
    if (OnChange)
        OnChange(*this);
}

void TDate::Normalize()
{
    // A year below FirstYear collapses to EmptyYear rather than being raised to 1900, so negative
    // or two-digit years make the empty date.
    if (m_year < FirstYear)
        m_year = EmptyYear;
    m_year = std::min(m_year, LastYear);
    // The month is clamped before the day because DaysInMonth reads it: an unclamped month 13
    // would give a length of 0 and an empty clamp range. Example: day 31 of month 2 in a common
    // year becomes 28.
    m_month = std::clamp(m_month, 1, 12);
    m_day = std::clamp(m_day, 1, DaysInMonth());
}

void TDate::setParts(int year, int month, int day)
{
    const int before[] = {m_year, m_month, m_day};
    m_year = year;
    m_month = month;
    m_day = day;
    Normalize();
    if (before[0] != m_year || before[1] != m_month || before[2] != m_day)
        changed();
}

void TDate::Assign(const TDate& source)
{
    setParts(source.m_year, source.m_month, source.m_day);
}

void TDate::SetDay(int value)
{
    if (value == m_day)
        return;
    // Clamps to the current month's length: SetDay(31) in a 30-day month stores 30.
    m_day = std::clamp(value, 1, DaysInMonth());
    changed();
}

void TDate::SetMonth(int value)
{
    if (value == m_month)
        return;
    // Normalize re-clamps the day too: the 31st moved to month 2 of a leap year becomes the 29th.
    m_month = value;
    Normalize();
    changed();
}

void TDate::SetYear(int value)
{
    if (value == m_year)
        return;
    // Values under 100, negatives included, become the first year of the current century;
    // Normalize then clamps the day, so day 29 of month 2 moved to a common year becomes 28.
    m_year = value < 100 ? QDate::currentDate().year() / 100 * 100 : value;
    Normalize();
    changed();
}

bool TDate::GetLeapYear() const
{
    return DaysInYear(m_year) == 366;
}

int TDate::DaysInMonth() const
{
    return DaysInMonthOf(m_month, m_year);
}

int TDate::DaysInMonthOf(int month, int year)
{
    // Month lengths of a common year; February gets 29 in a year that DaysInYear counts as 366.
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && DaysInYear(year) == 366 ? 29 : lengths[month - 1];
}

int TDate::DaysInYear(int year)
{
    // Gregorian rule: 1900 is a common year, while 2000 and 2024 are leap years.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 366 : 365;
}

int TDate::GetDayNumber() const
{
    // Real years ask QDate for the distance from day zero, so the first day of 1900 is 1.
    if (m_year >= FirstYear)
        return int(dayZero().daysTo(QDate(m_year, m_month, m_day)));
    // The empty date counts back from the end of 1899; every such number is negative.
    int number = -m_day;
    // Empty-year trace: day 31 of month 12 gives -31; day 15 of month 11 gives -15 - 31 = -46; day
    // 1 of month 1 gives -1 minus the 334 days of months 2-12, which is -335.
    for (int month = m_month + 1; month <= 12; ++month)
        number -= DaysInMonthOf(month, m_year);
    return number;
}

void TDate::SetDayNumber(int number)
{
    // Every negative number means the empty date, stored as day 31 of month 12 of EmptyYear; its
    // own GetDayNumber is -31.
    if (number < 0) {
        setParts(EmptyYear, 12, 31);
        return;
    }
    // Day 0 maps to the first day of FirstYear, the same date as day 1, because day zero itself
    // lies in the empty year.
    if (number == 0) {
        setParts(FirstYear, 1, 1);
        return;
    }
    // Numbers past the last day clamp to the last day of LastYear before QDate builds the date.
    const QDate date = dayZero().addDays(std::min(number, lastDayNumber()));
    setParts(date.year(), date.month(), date.day());
}

TDateTime TDate::GetValue() const
{
    // Shifts by one so the value matches TDateTime, whose zero lies one day before day zero: day 1
    // gives 2.0, and every empty date gives 0 or less.
    return GetDayNumber() + 1.0;
}

void TDate::SetValue(TDateTime value)
{
    // Truncation toward zero would take values between 0 and 1 to day 0, 1 January 1900; every value
    // below 1 is an empty date.
    const double number = std::trunc(value - 1.0);
    // Examples: 2.75 truncates 1.75 to day 1, and 1.5 gives day 0, stored as the first day of
    // 1900; +infinity clamps to the last day. The int conversion runs only once number is known to
    // be within range.
    if (std::isnan(number) || value < 1.0)
        SetDayNumber(-1);
    else
        SetDayNumber(number > lastDayNumber() ? lastDayNumber() : int(number));
}

void TDate::AddDays(int count)
{
    // Adds in 64 bits and clamps to the int range so that a large count cannot overflow, and
    // SetDayNumber then clamps again. From the empty date, a count too small to reach day 0 keeps
    // it empty: -31 + 10 = -21.
    SetDayNumber(int(std::clamp<long long>(static_cast<long long>(GetDayNumber()) + count, INT_MIN, INT_MAX)));
}

void TDate::SubDays(int count)
{
    SetDayNumber(int(std::clamp<long long>(static_cast<long long>(GetDayNumber()) - count, INT_MIN, INT_MAX)));
}

int TDate::DaysBetween(const TDate& other) const
{
    // Positive when this date is later than other; an empty date takes part with its negative day
    // number.
    return GetDayNumber() - other.GetDayNumber();
}

int TDate::DayOfWeek() const
{
    return dayOfWeekOf(GetDayNumber());
}

int TDate::WeekOfYear() const
{
    const QDate date(m_year, m_month, m_day);
    const int firstWeekday = QDate(m_year, 1, 1).dayOfWeek();
    // Counts Monday-started rows of the year. For a year whose first day is a Wednesday (3), day
    // 5, a Sunday, gives (5 + 3 - 2) / 7 + 1 = 1, and day 6, the Monday, gives 2.
    return (date.dayOfYear() + firstWeekday - 2) / 7 + 1;
}

void TDate::NextDay()
{
    // Steps through setParts, so a rollover into the next month or year makes one OnChange call.
    if (m_day < DaysInMonth())
        setParts(m_year, m_month, m_day + 1);
    else if (m_month < 12)
        setParts(m_year, m_month + 1, 1);
    else
        setParts(m_year + 1, 1, 1);
}

void TDate::PrevDay()
{
    // Stepping back from the first day of 1900 reaches year 1899, which is the empty date.
    if (m_day > 1)
        setParts(m_year, m_month, m_day - 1);
    else if (m_month > 1)
        setParts(m_year, m_month - 1, DaysInMonthOf(m_month - 1, m_year));
    else
        setParts(m_year - 1, 12, 31);
}

void TDate::IncMonths(int count)
{
    // Widened to 64 bits so that negating INT_MIN cannot overflow; the negated count is capped at
    // INT_MAX for DecMonths.
    const long long n = count;
    if (n < 0) {
        DecMonths(int(std::min(-n, 0LL + INT_MAX)));
        return;
    }
    long long year = m_year + n / 12;
    // Example: month 11 plus 3 months gives 14, which becomes month 2 of the next year; the day is
    // kept and Normalize clamps it, so day 31 ends on the month's last day.
    long long month = m_month + n % 12;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    // The year is capped at INT_MAX here, and Normalize then clamps it to LastYear.
    setParts(int(std::min<long long>(year, INT_MAX)), int(month), m_day);
}

void TDate::DecMonths(int count)
{
    const long long n = count;
    if (n < 0) {
        IncMonths(int(std::min(-n, 0LL + INT_MAX)));
        return;
    }
    long long year = m_year - n / 12;
    // Example: month 2 minus 3 months gives -1, which becomes month 11 of the previous year; a
    // year falling below FirstYear turns into the empty date.
    long long month = m_month - n % 12;
    if (month < 1) {
        month += 12;
        --year;
    }
    setParts(int(std::max<long long>(year, INT_MIN)), int(month), m_day);
}

QString TDate::MonthName() const
{
    // Normalize keeps m_month in 1-12, so the index stays in range; every language other than
    // ltCzech gets the English name.
    return m_langType == ltCzech ? CzechMonthNames[m_month - 1] : EnglishMonthNames[m_month - 1];
}

QString TDate::GetText() const
{
    const QChar sep = DateSeparator();
    // Day numbers up to 1 print as blanks, so both the empty date and the first day of 1900 show
    // as "  .  .    " when "." is the separator.
    if (GetDayNumber() <= 1)
        return QStringLiteral("  ") + sep + QStringLiteral("  ") + sep + QStringLiteral("    ");
    return twoDigits(m_day) + sep + twoDigits(m_month) + sep + QString::number(m_year).rightJustified(4, u'0');
}

void TDate::SetText(const QString& text)
{
    // GetText writes the locale's separator, so it is read as well as the full stop.
    const QChar localeSep = DateSeparator();
    // Index of the next "." or locale separator at or after from, or -1 when there is none.
    const auto nextSeparator = [&](qsizetype from) {
        for (qsizetype i = from; i < text.size(); ++i) {
            if (text[i] == u'.' || text[i] == localeSep)
                return i;
        }
        return qsizetype(-1);
    };
    int year = m_year;
    int month = m_month;
    // The day starts at 0, so a text without any separator gets day 1 after clamping and keeps its
    // month and year.
    int day = 0;
    const qsizetype first = nextSeparator(0);
    if (first >= 0) {
        day = parsePart(text.left(first));
        const qsizetype second = nextSeparator(first + 1);
        month = second >= 0 ? parsePart(text.mid(first + 1, second - first - 1)) : 0;
        // At most four characters are read; a year such as "24" goes through setParts rather than
        // SetYear, so it falls below FirstYear and gives the empty year.
        if (second >= 0)
            year = parsePart(text.mid(second + 1, 4));
    }
    // One setParts call clamps all parts and calls OnChange at most once.
    setParts(year, month, day);
}

TGridCell TDate::GetGridCell() const
{
    // Weekday of the 1st of the month, taken from its day number.
    const int firstWeekday = dayOfWeekOf(GetDayNumber() - m_day + 1);
    // The column is the weekday minus 1, and the row counts Monday-started weeks of the month: if
    // the 1st is a Wednesday (3), day 6, a Monday, gives row (6 + 3 - 2) / 7 = 1 and column 0.
    return {DayOfWeek() - 1, (m_day + firstWeekday - 2) / 7};
}

void TDate::SetGridCell(int column, int row)
{
    const int firstOfMonth = GetDayNumber() - m_day + 1;
    // Inverse of GetGridCell: with the 1st on a Wednesday, row 1 and column 0 give firstOfMonth +
    // 7 + 0 - 3 + 1, the 6th. Cells before the 1st or after the last day land in the neighbouring
    // months.
    SetDayNumber(firstOfMonth + row * 7 + column - dayOfWeekOf(firstOfMonth) + 1);
}

}  // namespace core
