#include "controls/enterastab.h"

namespace controls {

FocusMove EnterAsTab::moveFor(QWidget* self, QKeyEvent* event) const
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (m_sysKeys == SysKeyEvents::EnterOnly) {
        // The combo box tells its handler about Enter alone and moves on whatever the handler did.
        if (!isEnterKey(event->key()))
            return FocusMove::None;
        if (OnSysKeyDown) {
            int key = event->key();
            OnSysKeyDown(self, key, Qt::NoModifier);
        }
        return focusMoveForKey(event->key(), modifiers, m_keys);
    }
    int key = event->key();
    if (OnSysKeyDown)
        OnSysKeyDown(self, key, modifiers);
    return focusMoveForKey(key, modifiers, m_keys);
}

}  // namespace controls
