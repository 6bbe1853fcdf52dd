// An inspection protocol in the word processor: every form field of the protocol's template takes
// the stored value of the storage key of its name.
#pragma once

#include "consignment/wordexport.h"

#include <QHash>
#include <QString>

namespace checks {

// The stored values of one protocol by storage key (MEMO_VALUE when not empty, else VALUE; of
// several rows of one key the one read last).
using TProtocolValues = QHash<QString, QString>;

// The values go into the fields of their names: a text field takes its value (empty when the
// protocol has none), a check box is ticked by "T". The inspecting authority, without line feeds,
// fills KONTROLNI_ORGAN.
void FillProtocol(platform::WordDocument& document, TProtocolValues values, const QString& inspectionAuthority);
// With data, a protocol that does not exist (no values) makes nothing; without, the blank form is made.
QString ExportProtocolToWord(const TProtocolValues* values, int id, bool withData, const QString& inspectionAuthority,
                             const consignment::TWordExport& settings);

}  // namespace checks
