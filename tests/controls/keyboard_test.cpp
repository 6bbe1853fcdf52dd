/*
 * Table tests of keyboard helpers that take plain values and need no widgets. They cover which
 * focus move a key and its modifiers cause under each converted-keys setting, and when an AutoSkip
 * field should move on after a keystroke. They also check how the edit mask notation maps to a Qt
 * input mask and its place count, and that texts sort in Czech order whatever the locale.
 */
#include "controls/keyboard.h"
#include "controls/collation.h"
#include "controls/editmask.h"

#include <gtest/gtest.h>

using namespace controls;

TEST(Keyboard, FocusMoveForKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        ConvertedKeys keys;
        FocusMove move;
    };
    // Under EnterUpDown, Return, Enter and Down move to the next field and Up to the previous one,
    // and Shift does not reverse Return. Control or Alt cancels the move. Under EnterOnly the
    // arrows do nothing, while Return still moves on. Other keys, Tab included, give None here.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, ConvertedKeys::EnterUpDown, FocusMove::Next},
        {Qt::Key_Enter, Qt::NoModifier, ConvertedKeys::EnterUpDown, FocusMove::Next},
        {Qt::Key_Return, Qt::ShiftModifier, ConvertedKeys::EnterUpDown, FocusMove::Next},  // Shift is overridden
        {Qt::Key_Down, Qt::ShiftModifier, ConvertedKeys::EnterUpDown, FocusMove::Next},
        {Qt::Key_Up, Qt::NoModifier, ConvertedKeys::EnterUpDown, FocusMove::Previous},
        {Qt::Key_Return, Qt::ControlModifier, ConvertedKeys::EnterUpDown, FocusMove::None},
        {Qt::Key_Return, Qt::AltModifier, ConvertedKeys::EnterUpDown, FocusMove::None},
        {Qt::Key_Up, Qt::ControlModifier, ConvertedKeys::EnterUpDown, FocusMove::None},
        {Qt::Key_Up, Qt::NoModifier, ConvertedKeys::EnterOnly, FocusMove::None},
        {Qt::Key_Down, Qt::NoModifier, ConvertedKeys::EnterOnly, FocusMove::None},
        {Qt::Key_Return, Qt::ShiftModifier, ConvertedKeys::EnterOnly, FocusMove::Next},
        {Qt::Key_A, Qt::NoModifier, ConvertedKeys::EnterUpDown, FocusMove::None},
        {Qt::Key_Tab, Qt::NoModifier, ConvertedKeys::EnterUpDown, FocusMove::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(focusMoveForKey(c.key, c.modifiers, c.keys), c.move) << c.key << " " << int(c.modifiers);
}

TEST(Keyboard, AutoSkipDue)
{
    // The last two arguments are the maximum and the current length: the skip is due only when
    // both are 4. At 4 and 3 the field is not full, and at 0 there is no limit. No key (0) and a
    // Ctrl shortcut never skip.
    EXPECT_TRUE(autoSkipDue(Qt::Key_D, Qt::NoModifier, false, true, 4, 4));
    EXPECT_TRUE(autoSkipDue(Qt::Key_End, Qt::NoModifier, false, true, 4, 4));
    EXPECT_TRUE(autoSkipDue(Qt::Key_D, Qt::ShiftModifier, false, true, 4, 4));  // a capital last letter too
    EXPECT_FALSE(autoSkipDue(Qt::Key_D, Qt::NoModifier, false, false, 4, 4));   // AutoSkip off
    EXPECT_FALSE(autoSkipDue(Qt::Key_D, Qt::NoModifier, false, true, 0, 0));    // no MaxLength
    EXPECT_FALSE(autoSkipDue(Qt::Key_D, Qt::NoModifier, false, true, 4, 3));
    EXPECT_FALSE(autoSkipDue(0, Qt::NoModifier, false, true, 4, 4));
    EXPECT_FALSE(autoSkipDue(Qt::Key_D, Qt::NoModifier, true, true, 4, 4));     // auto-repeat
    EXPECT_FALSE(autoSkipDue(Qt::Key_V, Qt::ControlModifier, false, true, 4, 4));
}

TEST(EditMask, ConvertsTheFormsNotation)
{
    struct Case {
        const char* editMask;
        const char* inputMask;
        int length;
    };
    // The mask notation is mask;literal flag;blank. Its 0 (required digit) becomes Qt's 9, 9
    // becomes 0, L becomes A and A becomes N. c becomes x, and "<>" becomes "!". A leading "!" and
    // the middle flag are dropped, and the blank defaults to "_". The length counts places only:
    // "!99/99/0000;1;_" has 10 and "\\H\\D 00" has 5.
    const Case cases[] = {
        {"!99/99/0000;1;_", "00/00/9999;_", 10},
        {"000 00;0; ", "999 99; ", 6},
        {">LL-AAA;1;*", ">AA-NNN;*", 6},
        {"<>ccc", "!xxx;_", 3},
        {"\\H\\D 00", "\\H\\D 99;_", 5},   // literals that the line edit would read as mask characters
        {"99\\;9", "00\\;0;_", 4},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qtInputMask(QString::fromUtf8(c.editMask)), QString::fromUtf8(c.inputMask)) << c.editMask;
        EXPECT_EQ(editMaskLength(QString::fromUtf8(c.editMask)), c.length) << c.editMask;
    }
}

TEST(Collation, CzechOrderWhateverTheLocale)
{
    QStringList texts{"chlor", "Hexan", "cisterna", "čerpadlo", "B", "b", "A"};
    // compareTexts is used as a strict ordering through "< 0". č follows c, "ch" follows h, and
    // lowercase precedes uppercase of the same letter.
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return compareTexts(a, b, Qt::CaseSensitive) < 0; });
    EXPECT_EQ(texts, (QStringList{"A", "b", "B", "cisterna", "čerpadlo", "Hexan", "chlor"}));
    // Under CaseInsensitive, texts that differ only in case compare equal.
    EXPECT_EQ(compareTexts("benzin", "BENZIN", Qt::CaseInsensitive), 0);
}
