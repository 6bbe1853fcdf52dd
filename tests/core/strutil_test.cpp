/*
 * Tests the string and number helpers of strutil: padding and cutting, lenient integer and float
 * parsing that throws EConvertError, separated and expression-aware list splitting, searches,
 * replacing, and Czech case and diacritic handling. Positions these helpers return are 1-based,
 * and -1 means not found. fromCp1250 builds test letters from their Windows-1250 byte codes, so
 * the tables can be written by code.
 */
#include "core/strutil.h"

#include "platform/codepage.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>

using namespace core;

namespace {

QString fromCp1250(std::initializer_list<int> codes)
{
    QByteArray bytes;
    for (int c : codes)
        bytes.append(char(c));
    return platform::decode(platform::CodePage::Windows1250, bytes);
}

}  // namespace

TEST(StrUtil, FillingAndCutting)
{
    // When the text is too long, PadLeft keeps its rightmost characters, so "2011" becomes "11".
    // PadRight keeps the leftmost ones.
    EXPECT_EQ(PadLeft("7", 2, u'0'), "07");
    EXPECT_EQ(PadLeft("2011", 2, u'0'), "11");
    EXPECT_EQ(PadLeft("", 3, u' '), "   ");
    EXPECT_EQ(PadRight("ab", 4, u'.'), "ab..");
    EXPECT_EQ(PadRight("abcdef", 4, u'.'), "abcd");
    // CopyFrom counts from 1, so index 3 starts at "c". A start below 1 gives the whole string,
    // and one past the end gives an empty string.
    EXPECT_EQ(CopyFrom("abcdef", 3), "cdef");
    EXPECT_EQ(CopyFrom("abc", -2), "abc");
    EXPECT_EQ(CopyFrom("abc", 9), "");

    EXPECT_TRUE(AllEmpty({}));
    EXPECT_TRUE(AllEmpty({"", ""}));
    EXPECT_FALSE(AllEmpty({"", "x"}));
    QStringList list{"a", "b", "c"};
    ClearStrings(list);
    EXPECT_EQ(list, QStringList({"", "", ""}));

    const QStringList codes{"CZ", "En", "Čd"};
    // The third argument asks for an exact case match. Without it only ASCII letters are folded.
    EXPECT_EQ(IndexOfStr(codes, "en", false), 1);
    EXPECT_EQ(IndexOfStr(codes, "en", true), -1);
    EXPECT_EQ(IndexOfStr(codes, "čD", false), -1);  // only ASCII letters fold
    EXPECT_EQ(IndexOfStr(codes, "PL", false), -1);
}

TEST(StrUtil, ParseIntAndFloat)
{
    const struct {
        const char* text;
        int value;
    } ints[] = {{" -12abc ", -12}, {"1-2", 1}, {"-", 0}, {"", 0}, {"abc", 0}, {"\t42\n", 42},
                {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"007", 7}};
    for (const auto& c : ints)
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
    // Overflow throws even when the digits are followed by junk.
    EXPECT_THROW(ParseInt("2147483648"), EConvertError);
    EXPECT_THROW(ParseInt("99999999999x"), EConvertError);

    const struct {
        const char* text;
        double value;
    } floats[] = {{"3,5", 3.5}, {"3.5", 3.5}, {"1,234.5", 1.234}, {"12 kg", 12}, {"-0.75", -0.75},
                  {"", 0},     {"-", 0},     {"5.", 5},           {",5", 0.5},   {"x1", 0}};
    for (const auto& c : floats)
        EXPECT_DOUBLE_EQ(ParseFloat(c.text), c.value) << c.text;
    // A separator with no digit on either side throws, while an empty string or a lone sign gives
    // 0.
    EXPECT_THROW(ParseFloat("."), EConvertError);
    EXPECT_THROW(ParseFloat("-,"), EConvertError);
}

TEST(StrUtil, Numbers)
{
    EXPECT_DOUBLE_EQ(PowerN(10, 3), 1000);
    EXPECT_DOUBLE_EQ(PowerN(10, 0), 1);
    EXPECT_DOUBLE_EQ(PowerN(10, -2), 10);

    const struct {
        double x, up;
    } rounds[] = {{2.1, 3}, {2.0, 2}, {-1.5, 0}, {0.0, 0}, {0.01, 1}};
    for (const auto& r : rounds)
        EXPECT_DOUBLE_EQ(RoundUp(r.x), r.up) << r.x;

    // Hex digits may be either case, and an empty string gives 0.
    EXPECT_EQ(HexToInt64("ff"), 255);
    EXPECT_EQ(HexToInt64("C0C0FF"), 0xC0C0FF);
    EXPECT_EQ(HexToInt64("7FFFFFFFFFFFFFFF"), INT64_MAX);
    EXPECT_EQ(HexToInt64(""), 0);

    // Each character's code is one base-100 digit: '4' is 52 and 'G' is 71, so 52*100+71 = 5271.
    EXPECT_EQ(StrToBase100("4G"), 5271);
    // The base-100 value is shifted four decimal places and 2011 is packed into the low four
    // digits.
    const qint64 packed = StrToBase100("4H/X") * 10000 + 2011;
    EXPECT_EQ(packed % 10000, 2011);
    EXPECT_EQ(packed / 10000, ((52 * 100 + 72) * 100 + 47) * 100 + 88);
    // Int64Hi and Int64Lo are the two 32-bit halves, and they rebuild the whole value.
    EXPECT_EQ((qint64(Int64Hi(packed)) << 32) | Int64Lo(packed), packed);
    EXPECT_EQ(Int64Hi(-1), 0xFFFFFFFFu);

    // Dates are day counts from 1899-12-30. The 0.75 is a time of day, and the date parts ignore
    // it.
    const double day = QDate(1899, 12, 30).daysTo(QDate(2011, 3, 15)) + 0.75;
    EXPECT_EQ(YearOfDate(day), 2011);
    EXPECT_EQ(MonthOfDate(day), 3);
    EXPECT_EQ(DayOfDate(day), 15);
    EXPECT_EQ(DateToYmdInt(day), 20110315);
    // Day 2 is two days after 1899-12-30, which is 1900-01-01. NaN gives 0.
    EXPECT_EQ(DateToYmdInt(2.0), 19000101);
    EXPECT_EQ(DateToYmdInt(std::nan("")), 0);
}

TEST(StrUtil, SeparatedLists)
{
    const struct {
        const char* text;
        int count;
    } counts[] = {{"a;b;", 2}, {"a;;b", 3}, {"", 0}, {";", 1}, {"a", 1}, {"a|b;c", 3}};
    for (const auto& c : counts)
        EXPECT_EQ(CountItems(c.text), c.count) << c.text;

    // GetItem counts from 1, and an index past the last item gives an empty string.
    EXPECT_EQ(GetItem("a|b;c", 3), "c");
    EXPECT_EQ(GetItem("a|b;c", 4), "");
    EXPECT_EQ(GetItem("a;;b", 2), "");
    EXPECT_EQ(GetItem("a;b;", 2), "b");

    EXPECT_EQ(CountItemsSep("274 601", u' '), 2);
    EXPECT_EQ(GetItemSep("3+6.1+8", 2, u'+'), "6.1");
    EXPECT_EQ(GetItemSep("3+6.1+8", 4, u'+'), "");
    // An index of 0 picks the last item, "8" here.
    EXPECT_EQ(GetItemSep("3+6.1+8", 0, u'+'), "8");
    EXPECT_EQ(GetItemSep("3+6.1+", -1, u'+'), "6.1");
    EXPECT_EQ(GetItemSep("", 0, u'+'), "");
}

TEST(StrUtil, ExpressionLists)
{
    const struct {
        const char* text;
        int count;
    } counts[] = {
        {"a;IIF(x;1;2);b", 3},
        {"a;", 1},
        {"", 0},
        {"\"x;y\";z", 2},
        {"sum(a;iif(b;\")\";c));d", 2},
        {"a;IIF(x;1", 2},       // an open group runs to the end
        {"a;SUMD(x;y);b", 4},  // only IIF and SUM groups are known to the count
    };
    // The count ignores separators inside quotes and inside IIF(...) or SUM(...) groups in any
    // letter case, nested groups included. A ")" inside quotes does not close a group.
    for (const auto& c : counts)
        EXPECT_EQ(CountExprItems(c.text, u';'), c.count) << c.text;

    const struct {
        const char* text;
        int n;
        const char* item;
    } items[] = {
        {"a;IIF(x;1;2);b", 2, "IIF(x;1;2)"},
        {"a;IIF(x;1;2);b", 3, "b"},
        {"\"x;y\";z", 1, "\"x;y\""},
        {"sum(a;iif(b;\")\";c));d", 1, "sum(a;iif(b;\")\";c))"},
        {"a;b;", 2, "b"},
        {"a;b", 3, ""},
        {"a;IIF(x;1", 2, "IIF(x"},           // not closed: plain characters
        {"a;SUMD(x;y);b", 2, "SUMD(x;y)"},
        {"a;SUMD(x;y);b", 4, "b"},          // past the items found: the last one
    };
    // Each row gives the text, the item number counted from 1, and the expected item.
    for (const auto& c : items)
        EXPECT_EQ(GetExprItem(c.text, c.n, u';'), c.item) << c.text << " " << c.n;

    // SplitExprItems writes into the list's existing slots and returns how many items it found.
    QStringList labels(20);
    EXPECT_EQ(SplitExprItems(labels, "3+6.1+8", u'+'), 3);
    EXPECT_EQ(labels.mid(0, 4), QStringList({"3", "6.1", "8", ""}));
    QStringList small(2);
    // There are three items but only two slots, so the extra item is dropped while the count stays
    // 3.
    EXPECT_EQ(SplitExprItems(small, "1 2 3", u' '), 3);
    EXPECT_EQ(small, QStringList({"1", "2"}));
}

TEST(StrUtil, Explode)
{
    const struct {
        const char* text;
        const char* separator;
        QStringList pieces;
    } cases[] = {
        {"a\rb\r", "\r", {"a", "b"}},
        {"", "\r", {}},
        {"\r", "\r", {""}},
        {"a--b----c", "--", {"a", "b", "", "c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        // The list starts with stale content to show that Explode replaces it, not appends.
        QStringList pieces{"stale"};
        EXPECT_EQ(Explode(c.text, c.separator, pieces), c.pieces.size()) << c.text;
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(StrUtil, Searches)
{
    // PosNth takes the pattern first and the text second, while the Text variants take the text
    // first. PosNth matches case exactly and does not let matches overlap: the second "aa" in
    // "aaaa" starts at 3.
    EXPECT_EQ(PosNth("ab", "xabyabz", 2), 5);
    EXPECT_EQ(PosNth("aa", "aaaa", 2), 3);  // not overlapping
    EXPECT_EQ(PosNth("ab", "xabyabz", 3), -1);
    EXPECT_EQ(PosNth("ab", "xabyabz", 0), -1);
    // An empty pattern, or an occurrence number of 0 or below, gives -1.
    EXPECT_EQ(PosNth("", "xab", 1), -1);
    EXPECT_EQ(PosNth("AB", "xab", 1), -1);

    // The Text variants ignore case, and PosNthText lets matches overlap: the second "aa" in "aaa"
    // starts at 2.
    EXPECT_EQ(PosNthText("aaa", "AA", 2), 2);  // overlapping
    EXPECT_EQ(PosNthText("aaa", "AA", 3), -1);
    EXPECT_EQ(PosNthText("aaa", "a", 0), -1);
    // RPosNthText counts matches from the right, and each one must lie before the start of the
    // previous one.
    EXPECT_EQ(RPosNthText("abca", "a", 1), 4);
    EXPECT_EQ(RPosNthText("abca", "A", 2), 1);
    EXPECT_EQ(RPosNthText("aaa", "aa", 2), -1);  // only before the previous match
    EXPECT_EQ(RPosNthText("abca", "a", 3), -1);
}

TEST(StrUtil, ReplacingAndRemoving)
{
    // Replacement runs left to right without overlap, so "aaa" keeps its last "a".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("a.b.c", ".", ".."), "a..b..c");  // inserted text is not rescanned
    EXPECT_EQ(ReplaceAll("Aa", "a", "b"), "Ab");

    std::vector<std::pair<int, int>> calls;
    // The callback receives the source length and a position. It is called with 0 first and last,
    // and once per match with that match's 1-based position.
    ReplaceAll("xaxa", "a", "", [&](int total, int position) { calls.emplace_back(total, position); });
    const std::vector<std::pair<int, int>> expected{{4, 0}, {4, 2}, {4, 4}, {4, 0}};
    EXPECT_EQ(calls, expected);

    EXPECT_EQ(ReplaceChar("a.b.c", u'.', u','), "a,b,c");
    EXPECT_EQ(RemoveChar("a b c", u' '), "abc");
    EXPECT_EQ(RemoveChars("1 234,5 Kč", " ,"), "12345Kč");
    EXPECT_EQ(BackslashToSlash("C:\\Velmar\\images\\"), "C:/Velmar/images/");

    // A tag runs from '<' to the next '>'. A stray '>' stays, and an unclosed '<' drops the rest
    // of the text.
    EXPECT_EQ(StripTags("a<b>c</b>d"), "acd");
    EXPECT_EQ(StripTags("a>b<c"), "a>b");
    EXPECT_EQ(StripTags("<<x>y"), "y");
}

TEST(StrUtil, CzechLetters)
{
    EXPECT_EQ(UpperCaseCz("žluťoučký kůň"), "ŽLUŤOUČKÝ KŮŇ");
    EXPECT_EQ(LowerCaseCz("ŽLUŤOUČKÝ KŮŇ"), "žluťoučký kůň");
    // Letters outside the Czech set keep their case.
    EXPECT_EQ(UpperCaseCz("ľĺôŕ ß"), "ľĺôŕ ß");
    EXPECT_EQ(LowerCaseCz("ĽĹÔŔ"), "ĽĹÔŔ");
    EXPECT_EQ(StripDiacritics("Příliš"), "Prilis");
    // Only some accented letters are stripped: ó loses its accent while ö, Ł and ź stay.
    EXPECT_EQ(StripDiacritics("Ľudovít Štúr, Köln, Łódź"), "Ludovit Stur, Köln, Łodź");

    // The case tables, by their Windows-1250 codes.
    const QString lower = fromCp1250({154, 157, 158, 225, 228, 232, 233, 235, 236, 237, 239, 242, 243, 246, 248,
                                      249, 250, 252, 253});
    const QString upper = fromCp1250({138, 141, 142, 193, 196, 200, 201, 203, 204, 205, 207, 210, 211, 214, 216,
                                      217, 218, 220, 221});
    EXPECT_EQ(UpperCaseCz(lower + "az"), upper + "AZ");
    EXPECT_EQ(LowerCaseCz(upper + "AZ"), lower + "az");

    // The 42 letters that lose their accents, by code, and nothing else in the upper half.
    const QString accented = fromCp1250({138, 141, 142, 188, 197, 193, 196, 200, 201, 203, 204, 205, 207, 210, 211,
                                         212, 216, 217, 218, 220, 221, 154, 157, 158, 190, 229, 225, 228, 232, 233,
                                         235, 236, 237, 239, 242, 243, 244, 248, 249, 250, 252, 253});
    EXPECT_EQ(StripDiacritics(accented), "STZLLAACEEEIDNOORUUUYstzllaaceeeidnooruuuy");
    int unchanged = 0;
    // Counts the upper-half codes that come back unchanged, to prove exactly those 42 letters are
    // altered.
    for (int code = 128; code < 256; ++code) {
        const QString letter = fromCp1250({code});
        if (StripDiacritics(letter) == letter)
            ++unchanged;
    }
    EXPECT_EQ(unchanged, 128 - 42);
}
