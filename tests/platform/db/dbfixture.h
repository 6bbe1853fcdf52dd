// Small dBase tables for the dataset and SQL tests, written through the engine.
#pragma once

#include "platform/dbase/dbftable.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <ostream>

// Readable texts in the failure messages of these tests.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace dbfixture {

// Creates folder/name with the columns and tags given and appends the rows (values in column
// order; a null QVariant leaves a column blank).
void makeTable(const QString& folder, const QString& name, const QList<platform::DbfField>& fields,
               const QList<platform::DbfTagDef>& tags, const QList<QVariantList>& rows,
               platform::CodePage codePage = platform::CodePage::Cp852);

// adr.dbf: VERSION, CISLO, NR, P3A, P3B, HP, LEVEL; tag CISLO = VERSION+CISLO+NR; P3A = VERSION+P3A+P3B+CISLO.
void makeAdr(const QString& folder);

}  // namespace dbfixture
