// The print window of Pakveil: the sheet of one packaging code in a page view, printed at once or
// looked at in the print preview first.
#pragma once

#include "reference/pageform.h"

class QToolButton;

namespace packagings {

class TfrmShowHTML : public reference::TPageForm {
    Q_OBJECT
public:
    explicit TfrmShowHTML(platform::TTable& lang, QWidget* parent = nullptr);

    // Shows the sheet without showing the window.
    void LoadHtml(const QString& html);
    // The sheet in the modal window.
    void ShowHtml(const QString& html);

    QToolButton* btnZavrit = nullptr;    // prints at once
    QToolButton* ToolButton3 = nullptr;  // print preview
    QToolButton* ToolButton2 = nullptr;  // closes
};

}  // namespace packagings
