// The Enter-as-Tab key handling shared by the entry controls, run before a control's own key handling.
#pragma once

#include "controls/controltypes.h"
#include "controls/keyboard.h"

#include <QKeyEvent>
#include <QWidget>

namespace controls {

class EnterAsTab {
public:
    enum class SysKeyEvents { EveryKey, EnterOnly };

    EnterAsTab(ConvertedKeys keys, SysKeyEvents sysKeys) : m_keys(keys), m_sysKeys(sysKeys) {}

    TKeyEvent OnSysKeyDown;

    // Raises OnSysKeyDown and moves the focus for a converted key; true when the key press is used up.
    // moveFocus is the control's own focusNextPrevChild, which is not reachable from here.
    template <class MoveFocus>
    bool keyPress(QWidget* self, QKeyEvent* event, MoveFocus moveFocus) const
    {
        const FocusMove move = moveFor(self, event);
        if (move == FocusMove::None)
            return false;
        moveFocus(move == FocusMove::Next);
        event->accept();
        return true;
    }

private:
    FocusMove moveFor(QWidget* self, QKeyEvent* event) const;

    ConvertedKeys m_keys;
    SysKeyEvents m_sysKeys;
};

}  // namespace controls
