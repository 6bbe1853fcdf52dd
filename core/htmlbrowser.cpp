/*
 * Shows pages in a platform browser view and acts on them once they have loaded. A page is either
 * passed to the view inline or first written to a file in Run().TempDir. Scrolling to an anchor
 * and toggling change marks are queued with whenLoaded, so both need a page already set on the
 * view. Change marks run a script whose edition text comes from ProductYears.
 */
#include "core/htmlbrowser.h"

#include "core/config.h"
#include "core/fileroutines.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/browser/browserview.h"

namespace core {

void ShowHtmlInBrowser(platform::BrowserView& view, const QString& html, bool fromFile)
{
    if (!fromFile) {
        view.loadHtml(html);
        return;
    }
    // RandomPrefixedFileName creates the empty file and returns only its name, so TempDir is put
    // in front. SaveTextToFile then overwrites that reserved file.
    const QString path = Run().TempDir + RandomPrefixedFileName(Run().TempDir, QStringLiteral("temp_velmar"), QStringLiteral("html"));
    SaveTextToFile(path, html.toUtf8());
    view.loadFile(path, true);
}

void ScrollToAnchor(platform::BrowserView& view, const QString& anchor)
{
    if (!view.hasDocument())
        return;
    // The view is captured by reference, so it must outlive the callback; the anchor is copied.
    view.whenLoaded([&view, anchor] { view.scrollToAnchor(anchor); });
}

void ShowDocumentChanges(platform::BrowserView& view, bool show, int yearIndex)
{
    // Nothing happens without a page or when yearIndex lies outside ProductYears.
    if (!view.hasDocument() || yearIndex < 0 || yearIndex >= int(ProductYears.size()))
        return;
    // Blocks first (a deleted block, or an inserted one with the tables and cells inside it), then
    // the inserted and deleted runs of text.
    static const QString script = QStringLiteral(R"((function (show, y) {
  var mark = show ? 'red' : 'black';
  ['div', 'table'].forEach(function (tag) {
    Array.prototype.forEach.call(document.getElementsByTagName(tag), function (e) {
      var c = e.getAttribute('class') || '';
      if (c.indexOf('del' + y) >= 0) {
        e.style.display = show ? '' : 'none';
        e.style.textDecoration = show ? 'line-through' : 'none';
      } else if (c.indexOf('ins' + y) >= 0) {
        Array.prototype.forEach.call(e.querySelectorAll('table, td, th'), function (t) {
          t.style.borderColor = mark;
        });
        e.style.color = mark;
        e.style.textDecoration = show ? 'underline' : 'none';
        if (/^(TABLE|TD|TH)$/.test(e.tagName)) e.style.borderColor = mark;
      }
    });
  });
  Array.prototype.forEach.call(document.getElementsByTagName('ins'), function (e) {
    var c = e.getAttribute('class') || '';
    if (c === y || c === 'ins' + y) {
      e.style.color = mark;
      e.style.textDecoration = show ? 'underline' : 'none';
    }
  });
  Array.prototype.forEach.call(document.getElementsByTagName('del'), function (e) {
    var c = e.getAttribute('class') || '';
    if (c === y || c === 'del' + y) {
      e.style.display = show ? 'inline' : 'none';
      e.style.textDecoration = show ? 'line-through' : 'none';
    }
  });
})(%1, '%2'))");
    // %1 becomes the literal true or false, and %2 the edition text inside single quotes. For an
    // edition y, blocks with a class containing "del"+y or "ins"+y are styled, as are ins and del
    // elements whose class is exactly y or "ins"+y / "del"+y.
    const QString run = script.arg(show ? "true" : "false", ProductYears[yearIndex]);
    view.whenLoaded([&view, run] { view.runScript(run); });
}

}  // namespace core
