// The user-interface texts of LANG.dbf: one row per (SECTION, NAME), one column per language,
// read through the table opened on its tag NAME (SECTION+NAME). Inside a text the four characters
// "\r\n" mark a line break, which the caller replaces by what suits the place (CR LF, "<br>", ...).
// "{--KEY--}" in a page or text stands for the text of KEY.
#pragma once

#include <QString>

namespace platform {
class TTable;
}

namespace core {

// The text of exactly that section and key in the column LanguageColumn, with every line-break
// marker replaced by LineBreak (removed when it is empty); empty when the table holds no such row.
// Of duplicate rows the first in index order wins. An unknown column raises the engine's error.
QString LangText(platform::TTable& table, const QString& key, const QString& section, const QString& languageColumn,
                 const QString& lineBreak = {});

// Answers a placeholder key given without its first character ("PPRecord1" for {--SPPRecord1--});
// an empty answer leaves the key to LANG.dbf.
using TLangResolver = QString (*)(const QString& key);

// Every placeholder replaced; section "main" for sectionName "main", else "table" + sectionName.
QString ExpandLangTags(platform::TTable& table, const QString& text, const QString& sectionName,
                       const QString& languageColumn);
// Every placeholder replaced from `section`; keys whose 2nd and 3rd characters are "PP" or "RR", or
// whose 2nd is "B", are offered to the resolver first.
QString ExpandLangTagsEx(platform::TTable& table, const QString& text, const QString& section,
                         const QString& languageColumn, TLangResolver resolver = nullptr);

}  // namespace core
