/*
 * Two builders for a packing-instruction page. One expands a stored whole page: it replaces "%s",
 * resolves text tags and links the regulation references, then cuts the page after its body. The
 * other cuts one instruction's block out of the chapter text and wraps it in the chapter's head
 * and closing tags. Neither reads a table itself; the caller hands both the already deciphered
 * text.
 */
#include "reference/packinginstruction.h"

#include "core/htmltext.h"
#include "core/regulationblock.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "core/strutil.h"

namespace reference {

namespace {

// "%s" is replaced before the folder goes in, so a "%s" inside the program folder's path stays as
// it is.
QString fillIn(const QString& text, const QString& insert)
{
    return core::ReplaceImagesDir(core::ReplaceAll(text, QStringLiteral("%s"), insert), core::Run().ProgramDir);
}

}  // namespace

QString PackingInstructionFromPage(const QString& page, const QString& insert, platform::TTable& lang,
                                   const QString& language, core::TLangResolver provisions)
{
    // The insert goes in before the tags are expanded, so any tag carried by the insert is
    // expanded too.
    QString text = core::ExpandLangTagsEx(lang, core::ReplaceAll(page, QStringLiteral("%s"), insert),
                                          QStringLiteral("ppb"), language, provisions);
    // The folder goes in after the links: a dotted number in its path would be linked as a paragraph.
    text = core::ReplaceImagesDir(core::LinkRegulationText(text), core::Run().ProgramDir);
    // A page without its closing tag is kept whole rather than cut to nothing.
    static const QString bodyEnd = QStringLiteral("</body>");
    const qsizetype end = text.indexOf(bodyEnd);
    // With "</body>" found at 100, the text is cut to 107 characters, keeping the tag.
    return end < 0 ? text : text.left(end + bodyEnd.size());
}

QString PackingInstructionFromChapter(const QString& chapter, const QString& id, const QString& insert)
{
    const QString text = fillIn(chapter, insert);
    static const QString body = QStringLiteral("<body>");
    const qsizetype bodyAt = text.indexOf(body);
    // Without "<body>" the head is empty; with it, the head also keeps the one character that
    // follows the tag.
    const QString head = bodyAt < 0 ? QString() : text.left(bodyAt + body.size() + 1);
    const QString start = "<!--" + id + "START-->";
    const QString end = "<!--" + id + "END-->";
    QString block;
    const qsizetype from = text.indexOf(start);
    if (from >= 0) {
        // The end marker is searched only after the start marker; a missing end marker leaves the
        // block empty.
        const qsizetype to = text.indexOf(end, from + start.size());
        if (to >= 0)
            block = text.mid(from + start.size(), to - from - start.size());
    }
    return head + block + QStringLiteral("</body></html>");
}

}  // namespace reference
