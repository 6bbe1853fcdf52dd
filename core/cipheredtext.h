// Reading the enciphered BLOB columns of the current row: regulation paragraphs (ODKAZY.DBF) and
// multilateral agreements (md.dbf). The plain length is kept in the companion column SIZE_ + the
// column name. The text is deciphered in memory only; nothing plain is written to the disk.
// The manager must have been keyed with the data pass phrase (the start-up does it once).
#pragma once

#include "core/strutil.h"

#include <QString>

namespace platform {
class TTable;
}

namespace core {

class TCipherManager;

// The stored bytes of the BLOB column `fieldName` of the table's current row, cut to the SIZE_
// value, and those bytes deciphered into text of the table's code page. Apart, so that many texts
// can be read one after another and deciphered side by side.
QByteArray ReadStoredBlob(platform::TTable& table, const QString& fieldName);
QString DecipherBlob(const platform::TTable& table, const TCipherManager& manager, const QByteArray& stored);

// The text of the BLOB column `fieldName` of the table's current row, in the table's code page;
// with replaceImagesDir every "{images_dir}" becomes the program folder (progress reported as
// ReplaceAll does). A BLOB shorter than its SIZE_ value is an error naming table and column.
QString ReadCipheredBlob(platform::TTable& table, const TCipherManager& manager, const QString& fieldName,
                         bool replaceImagesDir, const ReplaceProgress& progress = {});

// The paragraph `paragraphId` of the shown version and regime (VERSION = year + regime letter) in
// the language column, with "{images_dir}" replaced; whole, or its block `blockName` framed as
// RegulationBlock says. Empty when the version has no such paragraph. Moves the table to tag ID.
QString ReadRegulationText(platform::TTable& table, const QString& languageColumn, const QString& paragraphId,
                           const QString& blockName, const TCipherManager& manager, bool bodyOnly, bool heading,
                           bool paragraph);

}  // namespace core
