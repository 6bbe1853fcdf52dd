// An accident report in the word processor: the report's template filled with its form fields
// (texts and check boxes) and its substances in table 3.
#pragma once

#include "consignment/wordexport.h"

#include <QHash>
#include <QString>

#include <vector>

namespace checks {

// What the export reads of one report: the columns of its zon.dbf row by name (DATUM as an ISO
// date, memos whole) and its zon_latky.dbf rows in their order.
struct TAccidentRecord {
    QHash<QString, QString> report;
    std::vector<QHash<QString, QString>> substances;
};

// Rows of table 3 before the first substance.
constexpr int kSubstanceFirstRow = 3;

void FillAccidentReport(platform::WordDocument& document, const TAccidentRecord& record);
// With data, a report that does not exist (no record) makes nothing; without, the blank form is made.
QString ExportAccidentReportToWord(const TAccidentRecord* record, const QString& id, bool withData,
                                   const consignment::TWordExport& settings);

}  // namespace checks
