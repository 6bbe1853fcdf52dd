// What both protocol editors show alike: a heading over a vertically scrolling box of entries that
// the mouse wheel moves by a tenth of the wheel's turn, and wrapping captions.
#pragma once

#include "platform/form.h"

class QEvent;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace checks {

struct TProtocolPage {
    QLabel* header = nullptr;
    QScrollArea* box = nullptr;
    QWidget* entries = nullptr;  // the box's contents, for the editor to fill
};

// Adds the heading and the box to the form's layout; the form filters the box's wheel events.
TProtocolPage CreateProtocolPage(platform::TDialogForm& form, QVBoxLayout* layout);
// Moves the box on a wheel event over it; true when the event was one.
bool ScrollProtocolPage(QScrollArea* box, QObject* watched, QEvent* event);
QLabel* ProtocolCaption(const QString& text, bool bold, QWidget* parent = nullptr);

}  // namespace checks
