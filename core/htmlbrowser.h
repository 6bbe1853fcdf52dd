// The routines every page form shows its page with: the page in the form's browser view, an anchor
// scrolled to the top, and the marks of one edition's changes shown or hidden. The view does the
// work once the page has loaded; a page replaced before then drops it.
#pragma once

#include <QString>

namespace platform {
class BrowserView;
}

namespace core {

// fromFile: the page goes through a page file of its own in the private temporary folder (its
// links then name page files), removed once shown.
void ShowHtmlInBrowser(platform::BrowserView& view, const QString& html, bool fromFile);

// The first anchor of that name at the top of the view; nothing without a page or such an anchor.
void ScrollToAnchor(platform::BrowserView& view, const QString& anchor);

// show: inserted text red and underlined, deleted text struck through, borders of inserted tables
// red; else inserted text plain black and deleted text hidden. yearIndex picks the edition.
void ShowDocumentChanges(platform::BrowserView& view, bool show, int yearIndex);

}  // namespace core
