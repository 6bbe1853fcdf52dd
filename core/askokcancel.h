// The small yes/no question every program asks with its own button captions.
#pragma once

#include <QString>

#include <memory>

class QDialog;

namespace core {

// True when the user closed the question with the OK button.
bool AskOkCancel(const QString& text, const QString& okCaption, const QString& cancelCaption, const QString& caption);

// The dialog AskOkCancel shows: a stay-on-top tool window at least 300 by 100 pixels, centred on the
// screen, the text at the top left and the buttons "btnOK" and "btnCancel" centred under it.
std::unique_ptr<QDialog> CreateOkCancelDialog(const QString& text, const QString& okCaption,
                                              const QString& cancelCaption, const QString& caption);

}  // namespace core
