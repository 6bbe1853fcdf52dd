// Fixed pages and fragments of the regulations built from LANG.dbf texts and constants: the table of
// excepted quantities (ADR 3.5), the vehicle equipment page (ADR 8.1.5) for the labels of a load and
// the limited-quantity rules of an entry (ADR 3.4). Pictures and the style sheet are referred to by
// absolute paths in the program folder.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class TTable;
}

namespace core {

// The program folder written with "/" and ending in "/".
QString ProgramDirUrl();

// Rows E0 to E5, or only the row of `code` (E0 for a code not in the table). A full page is
// closed by `trailer` and passes through LinkRegulationText.
QString ExceptedQuantityTable(platform::TTable& lang, const QString& languageColumn, const QString& code,
                              const QString& trailer, bool fullPage);
// The equipment a vehicle carries for loads bearing these danger labels.
QString BuildEquipmentPage(const QStringList& labels, platform::TTable& lang, const QString& languageColumn);
// The rules of ADR 3.4 for a limited quantity ("1 L", "5 kg"; "0" when none is allowed); details add
// the notice above and the marking block below.
QString LimitedQuantityTable(platform::TTable& lang, const QString& quantity, bool details,
                             const QString& languageColumn);

}  // namespace core
