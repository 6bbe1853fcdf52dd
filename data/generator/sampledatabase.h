// Builds the bundled sample database from its readable sources: every table of schema.txt from its
// TSV file (LANG.dbf from the sections of lang/), written through the dBase engine as UTF-8 tables,
// enciphered columns through the data cipher, and every user table, empty. The same sources always
// give the same bytes.
#pragma once

#include <QString>

namespace sampledata {

// Throws SourceError (or the engine's DbfError) naming the file and line at fault; a table already
// written stays, the folder is rebuilt whole by the next run.
void buildSampleDatabase(const QString& sourceDir, const QString& outDir, const QString& passPhrase);

}  // namespace sampledata
