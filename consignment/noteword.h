// A consignment note in the word processor: the national note or the CMR note (2012) template
// filled with the note's parties, vehicles, remarks and items.
#pragma once

#include "consignment/notereportsource.h"
#include "consignment/wordexport.h"

namespace consignment {

// Rows of table 1 where the goods begin.
constexpr int kNationalFirstRow = 35;
constexpr int kCmrFirstRow = 26;

// Fills the document with the note; the note is found in the source.
void FillNoteDocument(platform::WordDocument& document, TNoteReportSource& source, const QString& id, bool cmr,
                      const QString& language);
// With data, a note that does not exist makes nothing; without, the blank form is made.
QString ExportNoteToWord(TNoteReportSource& source, const QString& id, bool cmr, bool withData,
                         const TWordExport& settings);

}  // namespace consignment
