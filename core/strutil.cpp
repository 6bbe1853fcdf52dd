/*
 * String, number and date helpers that keep the class library's conventions: positions count from
 * 1 with -1 for not found, number readers take a leading number and stop at the first other
 * character, and item lists split on "|" or ";" or on a given separator. Expression lists keep
 * quoted text and IIF(...) or SUM(...) groups whole. Dates are day counts from 30 December 1899.
 */
#include "core/strutil.h"

#include <QDate>

#include <cmath>

namespace core {

namespace {

// Only ASCII digits count; QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Blanks and control characters, as the class library's Trim removes them.
QStringView trimControl(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Code points up to 32 cover tab, line breaks and space; a text of blanks only gives an empty
    // view.
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QChar foldAscii(QChar c)
{
    // Only A to Z fold, so accented capitals and other letters still compare by case in IndexOfStr
    // and the PosNthText searches.
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
}

QString foldAscii(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        c = foldAscii(c);
    return folded;
}

bool isListSeparator(QChar c)
{
    return c == u'|' || c == u';';
}

template <typename IsSeparator>
int countItems(const QString& text, IsSeparator isSeparator)
{
    // Each separator closes one item, and text after the last one adds another: "a|b" and "a|b|"
    // both give 2, "|" gives 1 and an empty text gives 0.
    int count = 0;
    bool trailing = false;
    for (const QChar c : text) {
        if (isSeparator(c)) {
            ++count;
            trailing = false;
        } else {
            trailing = true;
        }
    }
    return count + (trailing ? 1 : 0);
}

// The n-th piece from 1; n below 1 gives the last item.
template <typename IsSeparator>
QString getItem(const QString& text, int n, IsSeparator isSeparator)
{
    // A request past the count gives an empty text. The end of the text acts as a final separator,
    // so GetItemSep("a,b,c", 2, ',') returns "b".
    const int count = countItems(text, isSeparator);
    if (count < n || count == 0)
        return {};
    if (n < 1)
        n = count;
    int index = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (index == n)
                return text.mid(start, i - start);
            ++index;
            start = i + 1;
        }
    }
    return {};
}

const QDate& dateTimeZero()
{
    // Serial day 0 of the dates this file reads.
    static const QDate date(1899, 12, 30);
    return date;
}

QDate dateOf(double dateTime)
{
    // Non-finite or far-off values give a null QDate, whose year, month and day read 0. Otherwise
    // whole days count from day 0, so 2.75 is 1 January 1900.
    if (!std::isfinite(dateTime) || std::abs(dateTime) > 1e8)
        return {};
    return dateTimeZero().addDays(qint64(std::trunc(dateTime)));
}

// Czech letters of the system's case tables, lower and capital at the same index.
constexpr char16_t CzechLower[] = u"šťžáäčéëěíďňóöřůúüý";
constexpr char16_t CzechUpper[] = u"ŠŤŽÁÄČÉËĚÍĎŇÓÖŘŮÚÜÝ";
constexpr char16_t AccentedLetters[] = u"ŠŤŽĽĹÁÄČÉËĚÍĎŇÓÔŘŮÚÜÝšťžľĺáäčéëěíďňóôřůúüý";
constexpr char16_t BaseLetters[] = u"STZLLAACEEEIDNOORUUUYstzllaaceeeidnooruuuy";
// The sizes count the closing null, so each pair holds 19 or 42 letters; a letter and its mapping
// must stay at the same index.
static_assert(std::size(CzechLower) == 20 && std::size(CzechUpper) == 20);
static_assert(std::size(AccentedLetters) == 43 && std::size(BaseLetters) == 43);

QString mapLetters(const QString& text, const char16_t* from, const char16_t* to, QChar (*ascii)(QChar))
{
    // The view ends at the null, so a table letter maps by its index. Other ASCII characters go
    // through `ascii`, and any other character is kept.
    const QStringView fromView(from);
    QString result = text;
    for (QChar& c : result) {
        const qsizetype i = fromView.indexOf(c);
        if (i >= 0)
            c = QChar(to[i]);
        else if (c.unicode() < 128)
            c = ascii(c);
    }
    return result;
}

QChar upperAscii(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
}

QChar keepChar(QChar c)
{
    return c;
}

// An expression group ("IIF(...)", "SUM(...)") that starts at a position of the text.
struct Group {
    bool starts = false;
    qsizetype length = -1;  // up to and including the closing parenthesis; -1 when it does not close
};

Group groupAt(const QString& text, qsizetype at, bool withSumVariants)
{
    // Heads are lower case because the text is folded before comparing; without withSumVariants
    // only IIF and SUM are tried.
    static constexpr QStringView heads[] = {u"iif(", u"sum(", u"sumd(", u"sumz("};
    const auto startsHere = [&](QStringView head) {
        if (text.size() - at < head.size())
            return false;
        for (qsizetype k = 0; k < head.size(); ++k) {
            if (foldAscii(text[at + k]) != head[k])
                return false;
        }
        return true;
    };
    Group group;
    qsizetype open = -1;
    for (int h = 0; h < (withSumVariants ? 4 : 2) && open < 0; ++h) {
        if (startsHere(heads[h]))
            open = at + heads[h].size() - 1;
    }
    if (open < 0)
        return group;
    group.starts = true;
    int depth = 1;
    bool quoted = false;
    // Depth ignores parentheses inside quotes; for "IIF(a,(b),c)" at 0 the closing parenthesis is
    // index 11 and the length is 12.
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        if (depth == 0 && !quoted) {
            group.length = i - at + 1;
            break;
        }
    }
    return group;
}

}  // namespace

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

int ParseInt(const QString& text)
{
    // Reads an optional minus and ASCII digits after trimming and stops at any other character: "
    // 42abc" gives 42, and "abc" or "-" gives 0. Only digits beyond int range, such as
    // "99999999999", throw.
    const QStringView s = trimControl(text);
    qsizetype end = 0;
    while (end < s.size() && (isDigit(s[end]) || (end == 0 && s[end] == u'-')))
        ++end;
    const QStringView digits = s.left(end);
    if (digits.isEmpty() || digits == u"-")
        return 0;
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return value;
}

QString PadLeft(const QString& text, quint16 width, QChar pad)
{
    // Text longer than width keeps its rightmost characters, so PadLeft("12345", 3, '0') is "345";
    // PadRight keeps the leftmost.
    return (QString(width, pad) + text).right(width);
}

QString PadRight(const QString& text, quint16 width, QChar pad)
{
    return (text + QString(width, pad)).left(width);
}

QString CopyFrom(const QString& text, int position)
{
    // Positions count from 1; a position below 1 acts as 1 and one past the end gives an empty
    // text.
    return text.mid(std::max(position, 1) - 1);
}

bool AllEmpty(const QStringList& texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const QString& t) { return t.isEmpty(); });
}

void ClearStrings(QStringList& texts)
{
    for (QString& t : texts)
        t.clear();
}

int IndexOfStr(const QStringList& texts, const QString& text, bool caseSensitive)
{
    // An exact match wins at once; otherwise only ASCII letters are compared without case.
    const QString folded = foldAscii(text);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i] == text || (!caseSensitive && foldAscii(texts[i]) == folded))
            return int(i);
    }
    return -1;
}

double ParseFloat(const QString& text)
{
    // The first "." or "," becomes the decimal point and a second ends the number: "3,5 kg" gives
    // 3.5 and "1.2.3" gives 1.2.
    const QStringView s = trimControl(text);
    QString collected;
    bool separatorTaken = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isDigit(c) || (i == 0 && c == u'-')) {
            collected += c;
        } else if ((c == u'.' || c == u',') && !separatorTaken) {
            collected += u'.';
            separatorTaken = true;
        } else {
            break;
        }
    }
    if (collected.isEmpty() || collected == u"-")
        return 0;
    // A separator without digits ("." or "-,") does not convert.
    bool ok = false;
    const double value = collected.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s.left(collected.size())));
    return value;
}

double PowerN(double x, int n)
{
    if (n == 0)
        return 1;
    return n < 0 ? x : std::pow(x, n);
}

double RoundUp(double x)
{
    // A whole number stays as it is, and anything else goes up to the next whole number: 2.3 gives
    // 3.
    return x == std::trunc(x) ? std::trunc(x) : std::trunc(x + 1);
}

qint64 HexToInt64(const QString& text)
{
    // Digits are read from the right with a weight of 16 each. Letters count from A as 10, so "1F"
    // is 15 + 1 × 16 = 31, and the unsigned sum wraps beyond 16 digits.
    quint64 sum = 0;
    quint64 weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int code = upperAscii(text[i]).unicode();
        const quint64 digit = quint64(qint64(code > 64 ? code - 55 : code - 48));
        sum += digit * weight;
        weight *= 16;
    }
    return qint64(sum);
}

int YearOfDate(double dateTime)
{
    return dateOf(dateTime).year();
}

int MonthOfDate(double dateTime)
{
    return dateOf(dateTime).month();
}

int DayOfDate(double dateTime)
{
    return dateOf(dateTime).day();
}

int DateToYmdInt(double dateTime)
{
    const QDate date = dateOf(dateTime);
    // Two days past day 0 gives 19000101; a null date gives 0.
    return date.year() * 10000 + date.month() * 100 + date.day();
}

qint64 StrToBase100(const QString& text)
{
    // Each character's code is one base-100 digit, so "AB" is 65 × 100 + 66 = 6566.
    quint64 value = 0;
    for (const QChar c : text)
        value = value * 100 + c.unicode();
    return qint64(value);
}

quint32 Int64Hi(qint64 value)
{
    // The cast goes through unsigned, so a negative value gives its high bits: -1 gives
    // 0xFFFFFFFF.
    return quint32(quint64(value) >> 32);
}

quint32 Int64Lo(qint64 value)
{
    return quint32(quint64(value) & 0xFFFFFFFFu);
}

int CountItems(const QString& text)
{
    return countItems(text, isListSeparator);
}

QString GetItem(const QString& text, int n)
{
    // Unlike GetItemSep, n below 1 gives an empty text rather than the last item.
    return n < 1 ? QString() : getItem(text, n, isListSeparator);
}

int CountItemsSep(const QString& text, QChar separator)
{
    return countItems(text, [separator](QChar c) { return c == separator; });
}

QString GetItemSep(const QString& text, int n, QChar separator)
{
    return getItem(text, n, [separator](QChar c) { return c == separator; });
}

int CountExprItems(const QString& text, QChar separator)
{
    // A separator resets content, so a trailing separator adds no item: "a;b;" gives 2.
    // "IIF(x;1;2);y" also gives 2, because separators inside quotes or inside IIF and SUM groups
    // do not count.
    int separators = 0;
    bool content = false;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quoted) {
            const Group group = groupAt(text, i, false);
            if (group.starts) {
                // A group that does not close runs to the end of the text.
                content = true;
                if (group.length < 0)
                    break;
                i += group.length - 1;
                continue;
            }
            if (c == separator) {
                ++separators;
                content = false;
                continue;
            }
        }
        if (c == u'"')
            quoted = !quoted;
        content = true;
    }
    return separators + (content ? 1 : 0);
}

QString GetExprItem(const QString& text, int n, QChar separator)
{
    // Here SUMD and SUMZ groups are whole pieces too. A separator that is the last character is
    // skipped, and the n-th separator returns what item n collected.
    if (CountExprItems(text, separator) < n)
        return {};
    QString buffer;
    int separators = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quoted) {
            const Group group = groupAt(text, i, true);
            if (group.starts && group.length > 0) {
                buffer = text.mid(i, group.length);
                i += group.length - 1;
                continue;
            }
            if (c == separator) {
                if (i == text.size() - 1)
                    continue;
                if (++separators == n)
                    return buffer;
                buffer.clear();
                continue;
            }
        }
        if (c == u'"')
            quoted = !quoted;
        buffer += c;
    }
    return buffer;
}

int SplitExprItems(QStringList& items, const QString& text, QChar separator)
{
    // Fills only the slots the list already has, never growing it, and returns the plain
    // CountItemsSep count.
    const int count = CountItemsSep(text, separator);
    for (int i = 1; i <= count && i <= items.size(); ++i)
        items[i - 1] = GetExprItem(text, i, separator);
    return count;
}

int Explode(const QString& text, const QString& separator, QStringList& pieces)
{
    // Empty pieces between separators are kept, but a trailing separator adds none: "a,,b," split
    // on "," gives "a", "", "b".
    pieces.clear();
    if (separator.isEmpty()) {
        if (!text.isEmpty())
            pieces.append(text);
        return int(pieces.size());
    }
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
        pieces.append(text.mid(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size())
        pieces.append(text.mid(start));
    return int(pieces.size());
}

int PosNth(const QString& pattern, const QString& text, int n)
{
    if (n < 1 || pattern.isEmpty())
        return -1;
    // Starting at minus the pattern size makes the first search begin at 0. Each next search
    // starts after the previous match, so PosNth("aa", "aaaa", 2) is 3.
    qsizetype at = -pattern.size();
    for (int i = 0; i < n; ++i) {
        at = text.indexOf(pattern, at + pattern.size());
        if (at < 0)
            return -1;
    }
    return int(at + 1);
}

int PosNthText(const QString& text, const QString& pattern, quint16 n)
{
    if (n == 0 || pattern.isEmpty())
        return -1;
    // Unlike PosNth, the text comes first and each search starts one character after the last
    // match, so matches may overlap: PosNthText("aaaa", "aa", 2) is 2.
    const QString haystack = foldAscii(text);
    const QString needle = foldAscii(pattern);
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        at = haystack.indexOf(needle, at + 1);
        if (at < 0)
            return -1;
    }
    return int(at + 1);
}

int RPosNthText(const QString& text, const QString& pattern, quint16 n)
{
    if (n == 0 || pattern.isEmpty())
        return -1;
    const QString needle = foldAscii(pattern);
    // Cutting the text at each match keeps matches from overlapping: RPosNthText("abab", "ab", 2)
    // is 1.
    QString haystack = foldAscii(text);
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        at = haystack.lastIndexOf(needle);
        if (at < 0)
            return -1;
        haystack.truncate(at);
    }
    return int(at + 1);
}

QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement,
                   const ReplaceProgress& progress)
{
    // progress gets (total, 0) before and after the work and, after each replacement, the match's
    // position counted from 1.
    const int total = int(text.size());
    if (progress)
        progress(total, 0);
    QString result;
    // An empty pattern returns the text unchanged.
    if (pattern.isEmpty()) {
        result = text;
    } else {
        qsizetype start = 0;
        for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern, start)) {
            result += QStringView(text).mid(start, at - start);
            result += replacement;
            start = at + pattern.size();
            if (progress)
                progress(total, int(at + 1));
        }
        result += QStringView(text).mid(start);
    }
    if (progress)
        progress(total, 0);
    return result;
}

QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar)
{
    QString result = text;
    return result.replace(oldChar, newChar);
}

QString RemoveChar(const QString& text, QChar c)
{
    QString result = text;
    return result.remove(c);
}

QString RemoveChars(const QString& text, const QString& set)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!set.contains(c))
            result += c;
    }
    return result;
}

QString BackslashToSlash(const QString& text)
{
    return ReplaceChar(text, u'\\', u'/');
}

QString StripTags(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            // An unclosed "<" drops the rest of the text: "a<b>c<d" gives "ac".
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close < 0)
                break;
            i = close + 1;
        } else {
            result += text[i++];
        }
    }
    return result;
}

QString UpperCaseCz(const QString& text)
{
    // Table letters map by index, ASCII letters go through upperAscii and every other character is
    // kept.
    return mapLetters(text, CzechLower, CzechUpper, upperAscii);
}

QString LowerCaseCz(const QString& text)
{
    return mapLetters(text, CzechUpper, CzechLower, foldAscii);
}

QString StripDiacritics(const QString& text)
{
    // ASCII characters are kept as they are.
    return mapLetters(text, AccentedLetters, BaseLetters, keepChar);
}

}  // namespace core
