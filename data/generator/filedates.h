// The engine stamps tables and indexes with the day they are written; the shipped files carry one
// fixed date instead, so that the same sources give the same bytes on any day.
#pragma once

#include <QDate>
#include <QString>

namespace sampledata {

// Sets the last-update date of every .dbf and the dates of every .mdx in the folder.
void stampFileDates(const QString& folder, QDate date);

}  // namespace sampledata
