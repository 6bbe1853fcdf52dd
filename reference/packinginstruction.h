// The page of one packing instruction: whole from its own row in the tables of the 2005 edition,
// else cut from the chapter of all packing instructions by the instruction's block markers.
#pragma once

#include "core/langtext.h"

#include <QString>

namespace platform {
class TTable;
}

namespace reference {

// The stored page of the instruction (already deciphered): every "%s" becomes `insert`, the
// picture folder and the "{--KEY--}" texts of section "ppb" are filled in (keys of provisions offered
// to `provisions` first), the regulation references linked, and the text cut after "</body>".
QString PackingInstructionFromPage(const QString& page, const QString& insert, platform::TTable& lang,
                                   const QString& language, core::TLangResolver provisions);

// The instruction `id` of the chapter text (already deciphered): the chapter's head through "<body>"
// and the character after it, the text between "<!--" + id + "START-->" and "<!--" + id + "END-->",
// and the end of the page; "%s" becomes `insert`, the picture folder is filled in. An instruction the
// chapter lacks gives the page without a body.
QString PackingInstructionFromChapter(const QString& chapter, const QString& id, const QString& insert);

}  // namespace reference
