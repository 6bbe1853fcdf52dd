/*
 * Cuts marked blocks out of regulation pages and fills in the picture-folder placeholder.
 * RegulationBlock finds the first start marker, then the first end marker after it. It wraps
 * whatever lies between in the requested head, heading, paragraph and closing tags. A missing
 * marker still yields the wrapper around an empty block.
 */
#include "core/regulationblock.h"


namespace core {

QString ReplaceImagesDir(const QString& text, const QString& programDir, const ReplaceProgress& progress)
{
    // Backslashes become "/" and one trailing "/" is ensured, so "C:\Prog" becomes "C:/Prog/".
    QString folder = BackslashToSlash(programDir);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return ReplaceAll(text, QStringLiteral("{images_dir}"), folder, progress);
}

QString RegulationBlock(const QString& page, const QString& blockName, bool bodyOnly, bool heading,
                        bool paragraph)
{
    if (blockName.isEmpty() || page.isEmpty())
        return page;
    const QString startMarker = QStringLiteral("<!--") + blockName + QStringLiteral("START-->");
    const QString endMarker = QStringLiteral("<!--") + blockName + QStringLiteral("END-->");
    QString block;
    const qsizetype start = page.indexOf(startMarker);
    if (start >= 0) {
        const qsizetype from = start + startMarker.size();
        // The search starts after the start marker, so an end marker that comes before it is
        // ignored.
        const qsizetype end = page.indexOf(endMarker, from);
        if (end >= 0)
            block = page.mid(from, end - from);
    }

    QString result;
    if (!bodyOnly) {
        // The head runs through "<body>" and the one character after it (the line break of the page).
        const qsizetype body = page.indexOf(QStringLiteral("<body>"));
        // Without "<body>" no head is added, though "</body></html>" still closes the result.
        if (body >= 0)
            result += page.left(body + 7);
    }
    if (heading)
        result += QStringLiteral("<strong>") + blockName + QStringLiteral("</strong><br>");
    if (paragraph)
        result += QStringLiteral("<p>");
    result += block;
    if (paragraph)
        result += QStringLiteral("</p>");
    if (!bodyOnly)
        result += QStringLiteral("</body></html>");
    return result;
}

}  // namespace core
