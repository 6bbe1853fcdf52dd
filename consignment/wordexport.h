// The documents of the records in the word processor: a template of the documents folder, filled
// through its form fields and tables, saved under a new name in the user's documents folder and
// opened in the desktop's default application. Every export (notes, accident reports, protocols)
// goes through ExportToWord.
#pragma once

#include "platform/word/worddocument.h"

#include <QDate>
#include <QString>

#include <functional>

namespace consignment {

struct TWordExport {
    QString templateDir;  // the documents folder with the templates
    QString outputDir;    // where the filled documents go
    QString language;     // of the template: CZ, EN, DE, FR, SK or PL
    // LANG text of section "word-export" by key, in the user's language.
    std::function<QString(const QString& key)> text;
    // Opens the saved file; empty: the desktop's default application.
    std::function<bool(const QString& file)> open;
    QDate today = QDate::currentDate();
};

using TWordFill = std::function<void(platform::WordDocument& document)>;

// The template kind + language + suffix + ".dotx" ("nl", "cmr" with "2012", "zon", "protokol"),
// the English one when the language has none (said in a message). The fill (none for a blank
// form) runs on it and the result is saved as kind_number_date.docx, under a further number when
// that name is taken, and opened. Every failure is shown as a message and leaves no file behind.
// Returns the saved file, empty when none was made.
QString ExportToWord(const TWordExport& settings, const QString& kind, const QString& suffix, const QString& number,
                     const TWordFill& fill);

// The value into the text form field of that name, when the document has a bookmark of that name;
// a template without the field is left as it is.
void SetWordFormField(platform::WordDocument& document, const QString& name, const QString& value);
// Ticks or clears the check box of that name; a template without it is left as it is.
void SetWordCheckBox(platform::WordDocument& document, const QString& name, bool value);

}  // namespace consignment
