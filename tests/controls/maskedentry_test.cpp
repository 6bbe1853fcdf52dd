/*
 * Tests MaskedEntry, the editing model behind date and time fields. Typed digits and separators
 * fill fixed places, each part is forced into its range, and onPartComplete reports a finished
 * part by its index, 0 or 1 in a range. The Entry helper builds one from a layout, puts the caret
 * on place 0 with one place selected, and records every completion with the text at that moment.
 * type() feeds characters one at a time through overwriteChar, as keystrokes would.
 */
#include "controls/entrylayouts.h"
#include "controls/maskedentry.h"
#include "qtprint.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

struct Entry {
    MaskedEntry e;
    std::vector<std::pair<int, QString>> completed;  // value and the text when it was complete

    Entry(EntryLayout layout, const QString& text)
    {
        e.setLayout(std::move(layout));
        e.setText(text);
        e.setCursorPos(0);
        e.setSelection(0, 1);
        // The callback is set last, so the initial text and selection log no completion.
        e.onPartComplete = [this](int value) { completed.emplace_back(value, e.text()); };
    }
    void type(const QString& keys)
    {
        for (QChar k : keys)
            e.overwriteChar(k);
    }
};

// The default text is a blank date in the dd.mm.yyyy layout.
Entry date(const QString& text = "  .  .    ") { return Entry(dateEntryLayout(false, '.', ','), text); }
Entry dateRange() { return Entry(dateEntryLayout(true, '.', ','), "01.02.2012-05.02.2012"); }
Entry time(const QString& text, bool range = false, bool seconds = false)
{
    return Entry(timeEntryLayout(range, seconds, ':', '.', ','), text);
}

}  // namespace

TEST(MaskedEntry, DigitsAndSeparatorsFillADate)
{
    Entry d = date();
    // A separator after one digit pads it with a zero and selects the first place of the next
    // part: "5." gives "05." with place 3 selected.
    d.type("5.");
    EXPECT_EQ(d.e.text(), "05.  .    ");
    EXPECT_EQ(d.e.selStart(), 3);
    EXPECT_EQ(d.e.selLength(), 1);
    d.type("12201");
    EXPECT_TRUE(d.completed.empty());
    d.type("2");
    // Only the last year digit completes the date, reported as part 0. The caret then stands at
    // 11, one past the 10-character text.
    EXPECT_EQ(d.e.text(), "05.12.2012");
    ASSERT_EQ(d.completed.size(), 1u);
    EXPECT_EQ(d.completed[0], std::make_pair(0, QString("05.12.2012")));
    EXPECT_EQ(d.e.CursorPos(), 11);  // past the end: an AutoSkip field moves on
}

TEST(MaskedEntry, PartsAreForcedIntoTheirRanges)
{
    // A day above 31 becomes 31, day 00 becomes 01, month 13 becomes 12, and month 00 becomes 01.
    const std::pair<const char*, const char*> cases[] = {
        {"35", "31.  .    "}, {"00", "01.  .    "}, {"0113", "01.12.    "}, {"3100", "31.01.    "},
    };
    for (auto [keys, text] : cases) {
        Entry d = date();
        d.type(keys);
        EXPECT_EQ(d.e.text(), text) << keys;
    }
}

TEST(MaskedEntry, SeparatorAfterATwoDigitYearCompletesItWithZeros)
{
    Entry d = date();
    d.type("0512");
    // After "0512" the year holds "12", and the separator pads it to "0012" and completes it.
    d.type("12.");
    ASSERT_EQ(d.completed.size(), 1u);
    EXPECT_EQ(d.completed[0].second, "05.12.0012");
}

TEST(MaskedEntry, DashJumpsToTheSecondDateOfARange)
{
    Entry r = dateRange();
    // "3-" pads the first day to 03, and the dash jumps to the second date at place 11.
    r.type("3-");
    EXPECT_EQ(r.e.CursorPos(), 11);
    r.type("1.3.2013");
    EXPECT_EQ(r.e.text(), "03.02.2012-01.03.2013");
    // The first date is taken again while the cursor passes the start of the second one.
    ASSERT_FALSE(r.completed.empty());
    EXPECT_EQ(r.completed.front(), std::make_pair(0, QString("03.02.2012-05.02.2012")));
    EXPECT_EQ(r.completed.back(), std::make_pair(1, QString("03.02.2012-01.03.2013")));
}

TEST(MaskedEntry, CursorKeysSkipSeparators)
{
    Entry d = date("12.05.2012");
    // From place 0, Right twice lands on 3, passing the separator at 2, and Left returns to 1.
    // Shift+Right twice from 1 spans places 1 to 3 with the separator between, length 3. End
    // leaves the caret at 10 with nothing selected, and Home selects place 0.
    d.e.keyRight(false);
    d.e.keyRight(false);
    EXPECT_EQ(d.e.CursorPos(), 3);
    d.e.keyLeft(false);
    EXPECT_EQ(d.e.CursorPos(), 1);
    d.e.keyRight(true);
    d.e.keyRight(true);
    EXPECT_EQ(d.e.selStart(), 1);
    EXPECT_EQ(d.e.selLength(), 3);
    d.e.keyLeft(true);
    EXPECT_EQ(d.e.selLength(), 2);
    d.e.keyEnd(false);
    EXPECT_EQ(d.e.CursorPos(), 10);
    EXPECT_EQ(d.e.selLength(), 0);
    d.e.keyHome(false);
    EXPECT_EQ(d.e.CursorPos(), 0);
    EXPECT_EQ(d.e.selLength(), 1);
}

TEST(MaskedEntry, DeleteAndBackspaceBlankDigitsAndKeepSeparators)
{
    Entry d = date("12.05.2012");
    d.e.setCursorPos(1);
    d.e.setSelection(1, 1);
    // Clearing blanks the selected digit without shifting later characters, and the caret moves
    // past the separator to 3.
    d.e.clearChars(true);
    EXPECT_EQ(d.e.text(), "1 .05.2012");
    EXPECT_EQ(d.e.CursorPos(), 3);
    d.e.clearChars(false);
    EXPECT_EQ(d.e.text(), "1 . 5.2012");
    EXPECT_EQ(d.e.CursorPos(), 1);
    // A full selection blanks every digit and keeps both separators.
    d.e.setSelection(0, 10);
    d.e.clearChars(true);
    EXPECT_EQ(d.e.text(), "  .  .    ");
}

TEST(MaskedEntry, PasteLaysDigitsOverThePlaces)
{
    struct Case {
        int start, length;
        const char* clip;
        bool pasted;
        const char* text;
    };
    // The clip is laid place by place from the selection start, so in "12052012" the third and
    // sixth characters fall on separator places and are used up there. A non-digit leaves a blank
    // place, and an empty clip returns false and changes nothing.
    const Case cases[] = {
        {0, 10, "24.12.2011", true, "24.12.2011"},
        {0, 1, "12052012", true, "12.52.1212"},  // separator places use up a digit each
        {0, 1, "24.12.20111", false, " 2.05.2012"},
        {3, 1, "1x", true, "12.1 .2012"},
        {3, 1, "", false, "12.05.2012"},
    };
    for (const Case& c : cases) {
        Entry d = date("12.05.2012");
        d.e.setSelection(c.start, c.length);
        EXPECT_EQ(d.e.paste(c.clip), c.pasted) << c.clip;
        EXPECT_EQ(d.e.text(), c.text) << c.clip;
    }
}

TEST(MaskedEntry, TimePartsAndSeparators)
{
    Entry t = time("12:34");
    // 7 is forced into the hour range, giving 23, and the caret moves to the minutes at 3. "9:"
    // then pads the minutes to 09 and completes part 0.
    t.type("75");
    EXPECT_EQ(t.e.text(), "23:34");
    EXPECT_EQ(t.e.CursorPos(), 3);
    t.type("9:");
    EXPECT_EQ(t.e.text(), "23:09");
    ASSERT_EQ(t.completed.size(), 1u);
    EXPECT_EQ(t.completed[0].first, 0);
}

TEST(MaskedEntry, ZerosStayZerosInATimeRange)
{
    Entry t = time("10:20:30-11:22:33", true, true);
    t.e.setCursorPos(9);
    t.e.setSelection(9, 1);
    // In a time range, zeros typed into the second time stay zeros, unlike a date's 00 becoming
    // 01. Its completion is reported as part 1.
    t.type("000000");
    EXPECT_EQ(t.e.text(), "10:20:30-00:00:00");
    ASSERT_FALSE(t.completed.empty());
    EXPECT_EQ(t.completed.back().first, 1);
}

TEST(MaskedEntry, ClickOnASeparatorSelectsTheNextDigit)
{
    Entry d = date("12.05.2012");
    d.e.setSelection(2, 0);
    // A caret released on the separator at 2 moves to the digit at 3 and selects it. In the second
    // case the caret ends at 5, the end of the 1..4 selection.
    d.e.mouseRelease(false);
    EXPECT_EQ(d.e.CursorPos(), 3);
    EXPECT_EQ(d.e.selLength(), 1);
    d.e.setSelection(1, 4);
    d.e.mouseRelease(true);
    EXPECT_EQ(d.e.CursorPos(), 5);
}
