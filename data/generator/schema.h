// The layout file of the sample database (data/schema.txt): tables, their columns with the
// enciphered ones marked, and their index tags.
#pragma once

#include "platform/dbase/dbffield.h"
#include "platform/dbase/dbftag.h"

#include <QList>
#include <QString>

namespace sampledata {

struct SchemaColumn {
    platform::DbfField field;
    bool enciphered = false;
};

struct SchemaTable {
    QString fileName;  // as the system spells it ("adr.DBF")
    QList<SchemaColumn> columns;
    QList<platform::DbfTagDef> tags;

    // The source of its rows: tables/ + the file name without extension, lower case, + ".tsv".
    QString sourceName() const;
    const SchemaColumn* column(const QString& name) const;
};

// Throws SourceError naming the line of a malformed entry.
QList<SchemaTable> readSchema(const QString& path);

}  // namespace sampledata
