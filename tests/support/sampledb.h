// The sample database that the build makes, opened as the programs open their tables.
#pragma once

#include "platform/db/ttable.h"

#include <QString>

#include <memory>

namespace testutil {

// Folder of the built sample database.
QString sampleDatabaseDir();
// A table of it, open; the cursors share the file with every other cursor of the process.
std::unique_ptr<platform::TTable> openSampleTable(const QString& fileName);

}  // namespace testutil
