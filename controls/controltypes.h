// Types shared by the controls: alignment and the key events whose handlers may change the key.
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
