// Time-of-day and calendar-date values held by the date and time edits, their calendar grid and the
// inspection protocols. Both keep their parts as small integers, clamp every change into the valid
// range and call OnChange when a change alters a part.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <functional>

namespace core {

// The class library's date-time: days since 30 December 1899, the time of day as the fraction.
using TDateTime = double;

enum TLangType { ltEnglish, ltCzech };

// Name tables; element 0 is January or Monday.
extern const std::array<QString, 12> CzechMonthNames;
extern const std::array<QString, 12> EnglishMonthNames;
extern const std::array<QString, 7> CzechDayNames;
extern const std::array<QString, 7> CzechDayAbbrevs;
extern const std::array<QString, 7> EnglishDayNames;
extern const std::array<QString, 7> EnglishDayAbbrevs;

// Separators of the default locale's short formats. A locale that writes dates with "-" gets "."
// instead, because "-" joins the two dates of a range.
QChar DateSeparator();
QChar TimeSeparator();

class TTime {
public:
    TTime();  // the current local time
    TTime(const TTime&) = delete;
    TTime& operator=(const TTime&) = delete;

    // Copies hour, minute and second; ShowSeconds and OnChange stay.
    void Assign(const TTime& source);

    int Hour() const { return m_hour; }
    int Minute() const { return m_minute; }
    int Second() const { return m_second; }
    void SetHour(int value);
    void SetMinute(int value);
    void SetSecond(int value);

    void IncHour();
    void IncMinute();
    void IncSecond();
    void DecHour();
    void DecMinute();
    void DecSecond();

    QString GetText() const;
    // Hour from characters 1-2, minute from 4-5, second from 7-8; the separators are not read.
    void SetText(const QString& text);

    // Hundredths of a second since midnight.
    int GetValue() const;
    void SetValue(int value);  // always calls OnChange

    bool ShowSeconds = false;
    std::function<void(TTime& sender)> OnChange;

private:
    void Normalize();
    void setParts(int hour, int minute, int second);
    void changed();

    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

// Column (0 = Monday) and row of a date in a month grid.
struct TGridCell {
    int column = 0;
    int row = 0;
    bool operator==(const TGridCell&) const = default;
};

// A calendar date. Day number 1 is 1 January 1900, a Monday; a date of 1899 is the empty date.
class TDate {
public:
    TDate();  // the current local date
    TDate(const TDate&) = delete;
    TDate& operator=(const TDate&) = delete;

    // Copies day, month and year; LangType, Century and OnChange stay.
    void Assign(const TDate& source);

    int Day() const { return m_day; }
    int Month() const { return m_month; }
    int Year() const { return m_year; }
    void SetDay(int value);
    void SetMonth(int value);
    // A value under 100 becomes the current century (the digits are not added).
    void SetYear(int value);

    TLangType LangType() const { return m_langType; }
    void SetLangType(TLangType value) { m_langType = value; }
    // Stored with the date; no operation of the date reads it.
    bool Century() const { return m_century; }
    void SetCentury(bool value) { m_century = value; }

    bool GetLeapYear() const;
    int DaysInMonth() const;
    static int DaysInMonthOf(int month, int year);  // 0 for a month outside 1-12
    static int DaysInYear(int year);

    int GetDayNumber() const;  // negative for the empty date
    void SetDayNumber(int number);
    TDateTime GetValue() const;
    void SetValue(TDateTime value);

    void AddDays(int count);
    void SubDays(int count);
    int DaysBetween(const TDate& other) const;
    int DayOfWeek() const;   // 1 = Monday ... 7 = Sunday
    int WeekOfYear() const;  // the Monday-first row of the year holding the date, from 1
    void NextDay();
    void PrevDay();
    void IncMonths(int count);
    void DecMonths(int count);
    QString MonthName() const;

    // "dd.mm.yyyy" with the locale's separator; blanks in the digit places for day numbers up to 1.
    QString GetText() const;
    // Splits at "." and at the locale's separator: the day before the first separator, the month up
    // to the second, the year in the four characters after it. Without a first separator only the
    // day is set (to 1); without a second the month becomes January and the year stays.
    void SetText(const QString& text);

    TGridCell GetGridCell() const;
    void SetGridCell(int column, int row);

    std::function<void(TDate& sender)> OnChange;

private:
    void Normalize();
    void setParts(int year, int month, int day);  // normalises, then calls OnChange on a change
    void changed();

    int m_year = 1899;
    int m_month = 1;
    int m_day = 1;
    TLangType m_langType = ltEnglish;
    bool m_century = false;
};

}  // namespace core
