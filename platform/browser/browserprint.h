// Printing of a browser view through the printing system: at once on the default printer, with the
// print dialog, into a print preview, or on a printer the caller set up (a PDF file, say).
#pragma once

#include <functional>

class QPrinter;

namespace platform {

class BrowserView;

// Prints on the printer the caller keeps alive until done runs with the outcome.
void printView(BrowserView& view, QPrinter& printer, std::function<void(bool ok)> done = {});
// The default printer, no dialog. False when there is no printer at all.
bool printViewNow(BrowserView& view);
// The print dialog first; nothing when it is cancelled. False when there is no printer at all.
bool printViewWithDialog(BrowserView& view);
// The preview window, modal, from which the page can be printed.
void previewView(BrowserView& view);

}  // namespace platform
