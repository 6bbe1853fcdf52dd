// The small yes/no question every program asks with its own button captions.
#pragma once

#include <QString>

#include <memory>

class QDialog;

namespace core {

// The button Enter presses. A question before something that cannot be undone defaults to Cancel.
enum class TDefaultAnswer { Ok, Cancel };

// True when the user closed the question with the OK button.
bool AskOkCancel(const QString& text, const QString& okCaption, const QString& cancelCaption, const QString& caption,
                 TDefaultAnswer defaultAnswer = TDefaultAnswer::Ok);

// The dialog AskOkCancel shows: a stay-on-top tool window at least 300 by 100 pixels, centred on the
// screen, the text at the top left and the buttons "btnOK" and "btnCancel" centred under it.
std::unique_ptr<QDialog> CreateOkCancelDialog(const QString& text, const QString& okCaption,
                                              const QString& cancelCaption, const QString& caption,
                                              TDefaultAnswer defaultAnswer = TDefaultAnswer::Ok);

}  // namespace core
