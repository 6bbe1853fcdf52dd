// The keyboard convention of the system's entry controls: Enter (and in the edits Down) moves to the
// next field, Up to the previous one, whatever the Shift key says; with Ctrl or Alt the key is typed.
#pragma once

#include <QtGlobal>

namespace controls {

enum class FocusMove { None, Next, Previous };

// Which keys a control turns into a move: the edits all three, combo and spin boxes only Enter.
enum class ConvertedKeys { EnterUpDown, EnterOnly };

FocusMove focusMoveForKey(int key, Qt::KeyboardModifiers modifiers, ConvertedKeys keys);

bool isEnterKey(int key);

// Auto-skip fires on the release of any key while the caret stands at a positive MaxLength.
// Auto-repeat releases and releases with Ctrl or Alt held are no move.
bool autoSkipDue(int releasedKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool autoSkip, int maxLength,
                 int selStart);

}  // namespace controls
