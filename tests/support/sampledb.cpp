/*
 * Opens tables of the sample database that the build places beside the binaries folder.
 */
#include "sampledb.h"

#include "testutil.h"

#include <QDir>

namespace testutil {

QString sampleDatabaseDir()
{
    // binPath("..") is the parent of the binaries folder, so the database sits in its sampledb
    // subfolder.
    return QDir(binPath(QStringLiteral(".."))).absoluteFilePath(QStringLiteral("sampledb"));
}

std::unique_ptr<platform::TTable> openSampleTable(const QString& fileName)
{
    auto table = std::make_unique<platform::TTable>();
    table->SetDatabaseName(sampleDatabaseDir());
    table->SetTableName(fileName);
    table->Open();
    return table;
}

}  // namespace testutil
