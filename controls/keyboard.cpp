/*
 * Decides how a key moves the focus between entry fields and when auto-skip should move on after
 * typing. Ctrl or Alt vetoes both, and Shift is never looked at.
 */
#include "controls/keyboard.h"

namespace controls {

namespace {

bool typedWithCtrlOrAlt(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::AltModifier);
}

}  // namespace

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

FocusMove focusMoveForKey(int key, Qt::KeyboardModifiers modifiers, ConvertedKeys keys)
{
    if (typedWithCtrlOrAlt(modifiers))
        return FocusMove::None;
    // Enter is checked before the EnterOnly test, so it moves in every kind of control.
    if (isEnterKey(key))
        return FocusMove::Next;
    if (keys == ConvertedKeys::EnterOnly)
        return FocusMove::None;
    if (key == Qt::Key_Down)
        return FocusMove::Next;
    if (key == Qt::Key_Up)
        return FocusMove::Previous;
    return FocusMove::None;
}

bool autoSkipDue(int releasedKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool autoSkip, int maxLength,
                 int selStart)
{
    // releasedKey 0 is no key. With MaxLength 5, a release with the caret at 5 skips, and
    // MaxLength 0 never does.
    return releasedKey != 0 && !autoRepeat && !typedWithCtrlOrAlt(modifiers) && autoSkip && maxLength > 0 &&
           selStart == maxLength;
}

}  // namespace controls
