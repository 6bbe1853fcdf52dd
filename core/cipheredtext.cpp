/*
 * Reads the enciphered BLOB text of a table's current row. ReadStoredBlob fetches the stored
 * bytes, and DecipherBlob runs them through the manager's cipher and decodes them in the table's
 * code page. The public readers chain these two and then replace the images folder.
 * ReadRegulationText first positions the table on the paragraph by its VERSION and ID key, then
 * cuts out the requested block.
 */
#include "core/cipheredtext.h"

#include "core/cipher.h"
#include "core/config.h"
#include "core/regulationblock.h"
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "platform/db/ttable.h"

namespace core {

namespace {

QString blobText(platform::TTable& table, const TCipherManager& manager, const QString& fieldName)
{
    return DecipherBlob(table, manager, ReadStoredBlob(table, fieldName));
}

}  // namespace

QByteArray ReadStoredBlob(platform::TTable& table, const QString& fieldName)
{
    // The engine cuts the BLOB to its SIZE_ companion and refuses one shorter than that.
    const int field = table.FieldByName(fieldName)->Index();
    return table.handle()->sizedBlob(table.RecNo(), field);
}

QString DecipherBlob(const platform::TTable& table, const TCipherManager& manager, const QByteArray& stored)
{
    // CodeBytes restarts from the initial vector for each BLOB and keeps the length, so the plain
    // bytes still match the SIZE_ value before the code page turns them into text.
    return platform::decode(table.handle()->codePage(), manager.CodeBytes(stored));
}

QString ReadCipheredBlob(platform::TTable& table, const TCipherManager& manager, const QString& fieldName,
                         bool replaceImagesDir, const ReplaceProgress& progress)
{
    const QString text = blobText(table, manager, fieldName);
    return replaceImagesDir ? ReplaceImagesDir(text, Run().ProgramDir, progress) : text;
}

QString ReadRegulationText(platform::TTable& table, const QString& languageColumn, const QString& paragraphId,
                           const QString& blockName, const TCipherManager& manager, bool bodyOnly, bool heading,
                           bool paragraph)
{
    table.SetIndexName(QStringLiteral("ID"));
    table.SetKey();
    // The key is the version's stored year plus the regime letter: version index 4 on rail gives
    // "2011R", and on road just "2011" because the road letter is empty.
    table.FieldByName(QStringLiteral("VERSION"))
        ->SetAsString(QString::number(RegVersions.at(Run().RegVersionIndex)) + RegulationSetLetters.at(Run().RegulationSetIndex));
    table.FieldByName(QStringLiteral("ID"))->SetAsString(paragraphId);
    // No row for this version and paragraph: nothing is read or deciphered.
    if (!table.GotoKey())
        return {};
    const QString text = ReplaceImagesDir(blobText(table, manager, languageColumn), Run().ProgramDir);
    return RegulationBlock(text, blockName, bodyOnly, heading, paragraph);
}

}  // namespace core
