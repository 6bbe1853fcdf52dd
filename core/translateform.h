// Translating a form from one LANG.dbf section: the form's caption and, in creation order, the
// captions and hints of its components. A component's caption key is its HelpKeyword, else "S" +
// its name without the two-letter kind prefix (btPDF gives SPDF); its hint key is its HintKey. A
// negative Tag keeps the design texts. A key without a row gives an empty caption or hint. A report
// form has no caption; its labels and memos, band by band, are translated alike.
#pragma once

#include <QString>

class QObject;

namespace platform {
class TTable;
}

namespace core {

void TranslateForm(platform::TTable& table, QObject* form, const QString& section, const QString& languageColumn);

}  // namespace core
