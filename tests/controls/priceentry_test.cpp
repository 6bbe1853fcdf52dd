/*
 * Tests PriceEntry, the model of a right-aligned fixed-width number field: maxLength places in
 * all, maxDes of them decimals after one separator. Formatting rounds to maxDes decimals and
 * refuses values whose integer part and sign do not fit. Typing, deleting and pasting overwrite or
 * blank places without shifting the text, leftText pads and right-aligns what was typed, and parse
 * reads text back. entry() sets the width before the decimals, which matters because the width
 * limits the decimals.
 */
#include "controls/priceentry.h"
#include "qtprint.h"

#include <gtest/gtest.h>

using controls::PriceEntry;

namespace {

PriceEntry entry(int maxLength, int maxDes, QChar sep = ',')
{
    PriceEntry e(sep);
    e.setMaxLength(maxLength);
    e.setMaxDes(maxDes);
    return e;
}

void typeAll(PriceEntry& e, const QString& keys)
{
    for (QChar ch : keys)
        e.typeChar(ch);
}

}  // namespace

TEST(PriceEntry, NewEntryHasElevenPlacesAndTwoDecimals)
{
    PriceEntry e(',');
    // Eleven places with two decimals leave eight integer places before the separator.
    EXPECT_EQ(e.mask(), "########,##");
    EXPECT_EQ(e.text(), "       0,00");
}

TEST(PriceEntry, FormatsValuesIntoTheLayout)
{
    struct Case {
        int maxLength, maxDes;
        double value;
        const char* text;
    };
    // 1.999 rounds up to 2,00, while with no decimals 3.7 shows 3 and -3.7 shows -3. -0.001 and
    // -0.3 come out as zero and lose the sign.
    const Case cases[] = {
        {10, 2, 0, "      0,00"},     {10, 2, 1.999, "      2,00"},  {10, 2, -0.5, "     -0,50"},
        {10, 2, 1234.5, "   1234,50"}, {11, 0, 3.7, "          3"}, {11, 0, -3.7, "         -3"},
        {6, 2, 999.994, "999,99"},     {10, 3, 0.0004, "     0,000"}, {10, 2, -0.001, "      0,00"},
        {6, 2, -99.5, "-99,50"},       {3, 0, -0.3, "  0"},
    };
    for (const Case& c : cases) {
        PriceEntry e = entry(c.maxLength, c.maxDes);
        e.setFloatValue(c.value);
        EXPECT_EQ(e.text(), c.text) << c.value;
        // FloatValue returns the value as given, not the one the text shows.
        EXPECT_EQ(e.FloatValue(), c.value);
    }
}

TEST(PriceEntry, ValuesWiderThanTheIntegerPartAreRefusedNotCut)
{
    struct Case {
        int maxLength, maxDes;
        double value;
    };
    // The rounding and the sign count: 999.995 shows as 1000,00 and -100 needs four places.
    const Case cases[] = {{6, 2, 12345.25}, {6, 2, 999.995}, {6, 2, -100}, {11, 0, 1e11}, {11, 0, -1e10},
                          {10, 2, std::nan("")}};
    // Each refusal returns false and keeps the previous text and value. NaN is refused like a
    // value too wide.
    for (const Case& c : cases) {
        PriceEntry e = entry(c.maxLength, c.maxDes);
        e.setFloatValue(1);
        const QString before = e.text();
        EXPECT_FALSE(e.setFloatValue(c.value)) << c.value;
        EXPECT_EQ(e.text(), before) << c.value;
        EXPECT_EQ(e.FloatValue(), 1.0) << c.value;
    }
    // A narrower layout cannot show the value: it is dropped, not cut.
    PriceEntry e = entry(10, 2);
    e.setFloatValue(12345.5);
    // 12345,50 needs 8 places, so narrowing to 6 returns false and resets the value to 0.
    EXPECT_FALSE(e.setMaxLength(6));
    EXPECT_EQ(e.FloatValue(), 0.0);
    EXPECT_EQ(e.text(), "  0,00");
}

TEST(PriceEntry, DecimalsAreLimitedByTheWidth)
{
    // Decimals are cut so that the separator and at least one integer place fit: 10 places allow
    // 8, 2 allow none, and 3 allow one, giving "#,#".
    EXPECT_EQ(entry(10, 9).MaxDes(), 8);
    EXPECT_EQ(entry(2, 2).MaxDes(), 0);
    PriceEntry e = entry(10, 2);
    e.setMaxLength(3);
    EXPECT_EQ(e.MaxDes(), 1);
    EXPECT_EQ(e.mask(), "#,#");
}

TEST(PriceEntry, TypingOverwritesAndSkipsTheSeparator)
{
    PriceEntry e = entry(10, 2);
    e.setText("");
    e.setCaret(0);
    // After seven digits the caret jumps over the separator at 7 to 8. At the end, at 10, further
    // typing beeps.
    typeAll(e, "1234567");
    EXPECT_EQ(e.selStart(), 8);
    typeAll(e, "89");
    EXPECT_EQ(e.text(), "1234567,89");
    EXPECT_EQ(e.selStart(), 10);
    EXPECT_EQ(e.selLength(), 0);
    EXPECT_EQ(e.typeChar('1'), PriceEntry::Typed::Beep);
}

TEST(PriceEntry, SeparatorKeyInTheIntegerPartJumpsToTheDecimals)
{
    for (QChar key : {QChar(','), QChar('.')}) {
        PriceEntry e(',');
        e.setText("");
        e.setCaret(0);
        // Either ',' or '.' right-aligns the integer digits typed so far and moves the caret to
        // the first decimal at 9.
        typeAll(e, QString("12") + key);
        EXPECT_EQ(e.text(), "      12,  ");
        EXPECT_EQ(e.selStart(), 9);
        // In the decimals there is no separator left to jump to.
        EXPECT_EQ(e.typeChar(','), PriceEntry::Typed::Beep);
        EXPECT_EQ(e.typeChar('x'), PriceEntry::Typed::Beep);
    }
    PriceEntry whole = entry(11, 0);
    // With no decimals the separator key has nowhere to go and beeps.
    EXPECT_EQ(whole.typeChar(','), PriceEntry::Typed::Beep);
}

TEST(PriceEntry, SelectionIsBlankedBeforeTyping)
{
    PriceEntry e = entry(10, 2);
    e.setFloatValue(1234.5);
    e.setSelection(3, 4);
    // Places 3 to 6 ("1234") are blanked, 9 is written at 3, and the caret moves to 4.
    e.typeChar('9');
    EXPECT_EQ(e.text(), "   9   ,50");
    EXPECT_EQ(e.selStart(), 4);
}

TEST(PriceEntry, DeleteAndBackspaceBlankInsteadOfShifting)
{
    PriceEntry e = entry(10, 2);
    e.setFloatValue(1234.5);
    e.setCaret(8);
    // Backspace at 8 passes the separator at 7, blanks the 4 at 6 and leaves the caret there. The
    // forward delete then finds place 6 already blank.
    e.deleteBackward();  // across the separator to the last integer digit
    EXPECT_EQ(e.text(), "   123 ,50");
    EXPECT_EQ(e.selStart(), 6);
    e.deleteForward();
    EXPECT_EQ(e.text(), "   123 ,50");
    e.setSelection(3, 2);
    e.deleteForward();
    EXPECT_EQ(e.text(), "     3 ,50");
}

TEST(PriceEntry, ShiftArrowsGrowTheSelectionFromTheAnchor)
{
    PriceEntry e = entry(10, 2);
    e.setCaret(2);
    // The anchor stays at 2: two steps right span 2..4, and three left end at 1..2, past the
    // anchor. Moving left without Shift from 8 skips the separator to 6.
    e.moveRight(true);
    e.moveRight(true);
    EXPECT_EQ(e.selStart(), 2);
    EXPECT_EQ(e.selLength(), 2);
    e.moveLeft(true);
    e.moveLeft(true);
    e.moveLeft(true);
    EXPECT_EQ(e.selStart(), 1);
    EXPECT_EQ(e.selLength(), 1);
    e.moveEnd(false);
    EXPECT_EQ(e.selStart(), 10);
    e.moveLeft(false);
    EXPECT_EQ(e.selStart(), 9);
    e.moveLeft(false);
    e.moveLeft(false);
    EXPECT_EQ(e.selStart(), 6);  // the separator is skipped
}

TEST(PriceEntry, PasteFillsInputPositionsAndBlanksRejects)
{
    PriceEntry e = entry(10, 2);
    e.setText("");
    e.setCaret(4);
    // From place 4, "1" and "2" fill 4 and 5, "a" blanks 6, and "4" and "5" go to 8 and 9 past the
    // separator. ",6" falls beyond the end and is dropped.
    e.paste("12a45,6");
    EXPECT_EQ(e.text(), "    12 ,45");
}

TEST(PriceEntry, LeavingPadsTheDecimalsAndRightAlignsTheRest)
{
    struct Case {
        int maxLength, maxDes;
        const char* typed;
        const char* left;
    };
    // Integer digits close up and right-align, so " 1 2" becomes 12. Decimals close up and pad
    // with zeros, so " 5" becomes 50. An empty integer part, or an empty field without decimals,
    // stays blank.
    const Case cases[] = {
        {10, 2, "  12   ,5 ", "     12,50"},
        {10, 2, " 1 2   ,  ", "     12,00"},
        {10, 2, "       , 5", "       ,50"},
        {11, 0, "           ", "           "},
        {11, 0, "  4 2      ", "         42"},
    };
    for (const Case& c : cases) {
        PriceEntry e = entry(c.maxLength, c.maxDes);
        e.setText(c.typed);
        EXPECT_EQ(e.leftText(), c.left) << c.typed;
    }
}

TEST(PriceEntry, ParsesNumbersOfTheLocaleAndRefusesTheRest)
{
    PriceEntry e = entry(10, 2);
    // Blank text parses as 0, and a leading + is accepted. A lone "-", an inner "+", or a '.' when
    // the entry's separator is ',' gives nullopt.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"     12,50", 12.5}, {"           ", 0.0},    {"      +3,00", 3.0}, {"       ,50", 0.5},
        {"     -0,50", -0.5}, {"         -", std::nullopt}, {"      1+2,00", std::nullopt},
        {"      12.50", std::nullopt}, {"-", std::nullopt},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(e.parse(text), value) << text;
    EXPECT_EQ(entry(10, 2, '.').parse("12.50"), 12.5);
}
