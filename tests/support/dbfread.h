// Tables as python3-dbfread, another dBase reader, reads them, to hold against what our engine wrote.
#pragma once

#include <QString>
#include <QStringList>

namespace testutil {

// One line per table: "file encoding rows NAME:Tw.d ...", with the encoding the language-driver byte
// names. Throws std::runtime_error with the reader's message when it cannot read a table.
QStringList dbfreadLayouts(const QString& folder, const QStringList& files);
// The rows of a table, one line per row: the named fields' values joined by "|", blanks stripped,
// texts decoded strictly in the page the table names. Throws like dbfreadLayouts.
QStringList dbfreadRows(const QString& path, const QStringList& fields);
// "rows NAME:Tw.d ..." of a table as our engine sees it.
QString engineLayout(const QString& path);

}  // namespace testutil
