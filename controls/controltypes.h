// Types shared by the controls: alignment and the key events whose handlers may change the key.
//
// Events of the controls: one that the Qt base already raises is its signal (OnChange is textChanged,
// OnClick of a button is clicked); one that it lacks is a signal named after the event (OnEnter,
// OnExit, OnFileSelect, OnHyperlinkClicked); one whose handler may change a value it is given is a
// handler set with SetOn... (SetOnSysKeyDown, SetOnBeforeChange, SetOnChanging).
#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

namespace controls {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Key-down handler that may change the key (a Qt::Key value; 0 clears it) before the control acts on it.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

Qt::Alignment qtAlignment(TAlignment alignment);

}  // namespace controls
