// What an outside reader (python-docx) finds in a word-processor document.
#pragma once

#include <QJsonObject>
#include <QString>

namespace testutil {

// {"fields": {name: text or tick}, "tables": [[[cell texts] per row] per table], "errors": [grid
// faults], "text": paragraphs outside tables}; an empty object when the reader failed.
QJsonObject readDocx(const QString& file);
// The cell text of table n (1-based) at row and cell position (1-based), as python-docx reads it.
QString docxCell(const QJsonObject& doc, int table, int row, int column);

}  // namespace testutil
