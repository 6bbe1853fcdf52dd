/*
 * Builds small dBase tables for tests by writing through DbfTable. makeTable creates the file with
 * the given fields, tags and code page, then appends one record per row and flushes. makeAdr uses
 * makeTable to write a nine-row adr.dbf.
 */
#include "dbfixture.h"

#include <QDir>

using namespace platform;

namespace dbfixture {

void makeTable(const QString& folder, const QString& name, const QList<DbfField>& fields,
               const QList<DbfTagDef>& tags, const QList<QVariantList>& rows, CodePage codePage)
{
    DbfCreateOptions options;
    options.tags = tags;
    options.codePage = codePage;
    auto table = DbfTable::create(QDir(folder).filePath(name), fields, options);
    for (const QVariantList& row : rows) {
        // Each record starts blank, so a null value in a row leaves that field at its blank value.
        DbfRecord record = table->blankRecord();
        for (int f = 0; f < row.size(); ++f)
            if (!row[f].isNull())
                record.setValue(f, row[f]);
        table->appendRecord(record);
    }
    // Flushed once, after all rows, so the file is complete when the caller returns.
    table->flush();
}

void makeAdr(const QString& folder)
{
    // Several rows share VERSION and CISLO and differ only in NR, or only in a VERSION such as
    // 2009 or 2011R, so the CISLO tag meets keys that differ in one part; LEVEL counts 1 to 9 in
    // insertion order.
    makeTable(folder, "adr.dbf",
              {dbfField("VERSION", DbfFieldType::Character, 5), dbfField("CISLO", DbfFieldType::Character, 4),
               dbfField("NR", DbfFieldType::Character, 2), dbfField("P3A", DbfFieldType::Character, 5),
               dbfField("P3B", DbfFieldType::Character, 5), dbfField("HP", DbfFieldType::Logical),
               dbfField("LEVEL", DbfFieldType::Numeric, 2)},
              {{"CISLO", "VERSION+CISLO+NR"}, {"P3A", "VERSION+P3A+P3B+CISLO"}},
              {
                  {"2011", "1203", "", "3", "F1", false, 1},
                  {"2009", "1202", "", "3", "F1", false, 2},
                  {"2011", "1202", "", "3", "F1", true, 3},
                  {"2011", "1202", "1", "3", "F1", false, 4},
                  {"2011", "1202", "2", "3", "F1", false, 5},
                  {"2011", "1005", "", "2", "2TC", false, 6},
                  {"2011", "0081", "", "1", "1.1D", false, 7},
                  {"2011R", "1203", "", "3", "F1", false, 8},
                  {"2011", "3082", "", "9", "M6", true, 9},
              });
}

}  // namespace dbfixture
