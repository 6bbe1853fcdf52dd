// Copying from a regulation page: the selected markup without the marks of the changes (inserted
// text kept plain, deleted text left out) and without links, as HTML and as plain text.
#pragma once

#include <QString>

namespace regulations {

// Longer selections are refused: the clipboard keeps what it held.
constexpr int CopyLimit = 10000;

// Only the elements ins, del and a themselves; abbr, area, address and the like stay.
QString CleanCopiedHtml(const QString& html);

// The clipboard gets both forms; an empty one is left out.
void CopyHtmlToClipboard(const QString& plainText, const QString& html);

// Script for the page view: the current selection as [text, markup].
QString SelectionScript();

}  // namespace regulations
