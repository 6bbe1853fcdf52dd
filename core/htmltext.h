// Text routines of the generated pages: turning the paragraph numbers, UN numbers and packaging
// codes of a regulation text into links, rewriting in-page links into links to page files, and small
// helpers. They work on the text alone; showing a page is htmlbrowser.h.
#pragma once

#include <QString>

namespace core {

// Paragraph numbers become links to the paragraph's page file ("5.4.1.htm#5.4.1") or anchors of
// that name, free-standing UN numbers links to the number, listed packaging codes links to the
// code; numbers that the context shows to be dates, classes, quantities, norms and the like stay.
QString LinkRegulationText(const QString& html);

// Every link of the form page + ".htm#" + anchor becomes a link to a page file of its own: the
// anchor, less as many leading characters as the page name has, after the page name, + ".htm".
QString AnchorLinksToFiles(const QString& html);

// "<br \>" n times (the stored pages spell it with a backslash); empty for n <= 0.
QString HtmlBreaks(int n);

// The expression matches anywhere in the text; an invalid expression matches nothing.
bool MatchesRegex(const QString& text, const QString& expression);

}  // namespace core
