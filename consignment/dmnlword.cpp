/*
 * Implements TdmNL::ExportNoteToWord by wrapping this data module and the environment test in a
 * TNoteTablesSource and passing it to the free ExportNoteToWord.
 */
#include "consignment/dmnl.h"
#include "consignment/noteword.h"
#include "consignment/notetablesource.h"

namespace consignment {

QString TdmNL::ExportNoteToWord(const QString& id, bool cmr, bool withData,
                                const std::function<bool(const QString& un, const QString& nr)>& environmentTest,
                                const TWordExport& settings)
{
    TNoteTablesSource source(*this, environmentTest);
    return consignment::ExportNoteToWord(source, id, cmr, withData, settings);
}

}  // namespace consignment
