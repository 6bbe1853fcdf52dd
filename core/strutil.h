// Text routines shared by every program: filling and cutting, lenient number parsing, items of
// separated lists (plain and expression-aware), n-th occurrence searches, replacing and removing
// characters, the Czech and Slovak letters, and the packing of short codes into numbers.
// Positions are 1-based and a search that finds nothing answers -1. Ignoring case means the ASCII
// letters only; accented letters are folded only by UpperCaseCz and LowerCaseCz.
// Plain Qt calls stand for the trivial routines: LeftChars is QString::left, RightChars is
// QString::right, RepeatStr is QString::repeated, AbsInt is std::abs and the IIF choices are ?:.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace core {

// A text that looks like a number but cannot be one (too many digits, a lone decimal separator).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
};

// ---- Filling, cutting, choices ----

// The last `width` characters of `width` pad characters followed by the text ("2011" to 2 gives "11").
QString PadLeft(const QString& text, quint16 width, QChar pad);
// The first `width` characters of the text followed by `width` pad characters.
QString PadRight(const QString& text, quint16 width, QChar pad);
// The text from `position` on; a position below 1 counts as 1.
QString CopyFrom(const QString& text, int position);
bool AllEmpty(const QStringList& texts);
// Empties every element; the length stays.
void ClearStrings(QStringList& texts);
// Index of the first equal element; without caseSensitive, ASCII letters compare case-insensitively.
int IndexOfStr(const QStringList& texts, const QString& text, bool caseSensitive);

// ---- Numbers and dates ----

// 32-bit integer from the leading digits (and a leading "-") of the trimmed text; 0 when there are
// none. Throws EConvertError when the digits exceed the 32-bit range.
int ParseInt(const QString& text);
// Number from the leading digits, a leading "-" and the first "." or "," as decimal separator;
// 0 when there are none. Throws EConvertError when a separator stands without any digit.
double ParseFloat(const QString& text);
// x to the power n for n >= 1, 1 for n = 0, x itself for a negative n.
double PowerN(double x, int n);
// Whole numbers stay; anything else gives x + 1 truncated toward zero (2.1 gives 3, -1.5 gives 0).
double RoundUp(double x);
// The text read as hexadecimal, without validation; more than 16 digits do not fit.
qint64 HexToInt64(const QString& text);
int YearOfDate(double dateTime);
int MonthOfDate(double dateTime);
int DayOfDate(double dateTime);
// year * 10000 + month * 100 + day.
int DateToYmdInt(double dateTime);
// value * 100 + character code for each character; reversible for up to nine characters below code 100.
qint64 StrToBase100(const QString& text);
// The two halves, for the two parameters of a window message.
quint32 Int64Hi(qint64 value);
quint32 Int64Lo(qint64 value);

// ---- Lists separated by "|" or ";" ----

// Separators, plus 1 when characters follow the last ("a;b;" 2, "a;;b" 3, "" 0).
int CountItems(const QString& text);
// The n-th item from 1; empty when there are fewer.
QString GetItem(const QString& text, int n);

// ---- Lists with a given separator ----

int CountItemsSep(const QString& text, QChar separator);
// The n-th item from 1; empty when there are fewer; n below 1 gives the last item.
QString GetItemSep(const QString& text, int n, QChar separator);
// Items of a list whose items may be quoted texts or IIF(...) and SUM(...) expressions holding the
// separator.
int CountExprItems(const QString& text, QChar separator);
QString GetExprItem(const QString& text, int n, QChar separator);
// Writes GetExprItem of 1 .. CountItemsSep into the elements of `items` that exist; returns that
// count. Meant for lists without expressions, whose count is then exact.
int SplitExprItems(QStringList& items, const QString& text, QChar separator);
// The pieces between occurrences of the separator; a final empty piece is not added.
int Explode(const QString& text, const QString& separator, QStringList& pieces);

// ---- Searching, replacing, removing ----

// Case-sensitive, occurrences not overlapping; -1 when fewer than n, n < 1 or the pattern is empty.
int PosNth(const QString& pattern, const QString& text, int n);
// Ignoring ASCII case; each search restarts one character after the previous match (overlapping).
int PosNthText(const QString& text, const QString& pattern, quint16 n);
// Ignoring ASCII case, counted from the end; each search looks only before the previous match.
int RPosNthText(const QString& text, const QString& pattern, quint16 n);
// Called with (length, 0) first, (length, position of each replaced match) and (length, 0) last.
using ReplaceProgress = std::function<void(int total, int position)>;
// Left to right, not overlapping, not rescanning inserted text; an empty pattern changes nothing.
QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement,
                   const ReplaceProgress& progress = {});
QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar);
QString RemoveChar(const QString& text, QChar c);
QString RemoveChars(const QString& text, const QString& set);
QString BackslashToSlash(const QString& text);
// Drops every span from "<" to the next ">"; a "<" without a later ">" drops the rest.
QString StripTags(const QString& text);

// ---- Czech and Slovak letters ----

// The 19 Czech letters of the system's tables and the ASCII letters; ľ, ĺ, ô, ŕ stay as they are.
QString UpperCaseCz(const QString& text);
QString LowerCaseCz(const QString& text);
// The 42 accented Czech and Slovak letters to their base letters; ö and Ö stay.
QString StripDiacritics(const QString& text);

}  // namespace core
