/*
 * Creates the consignment-note tables that are missing from a database folder. Each kTables entry
 * whose file is absent is made by a create table statement through TQuery, then given the indexes
 * that the first reindex list names for that file. Existing files are left untouched, so a
 * repeated call only adds what is missing.
 */
#include "consignment/notetables.h"

#include "core/config.h"
#include "core/mydbproc.h"
#include "platform/db/dberror.h"
#include "platform/db/tquery.h"
#include "platform/dbase/dbftable.h"

#include <QFileInfo>

namespace consignment {

namespace {

// One table to create: its file name and the column list of its create table statement.
struct TNoteTable {
    const char* file;
    const char* columns;
};

// NAZEV of the items takes the longest substance name; the numeric widths hold what the editors let in.
const TNoteTable kTables[] = {
    {"NL.dbf",
     "ID CHAR(20), ODESILATEL NUMERIC(8), PRIJEMCE NUMERIC(8), NAKLADKA NUMERIC(8), VYKLADKA NUMERIC(8), "
     "DOPRAVCE1 NUMERIC(8), DOPRAVCE2 NUMERIC(8), D1_SPZ_TV CHAR(10), D1_SPZ_N CHAR(10), D1_SPZ_P CHAR(10), "
     "D1_UHTV NUMERIC(10, 2), D1_UHN NUMERIC(10, 2), D1_UHP NUMERIC(10, 2), D2_SPZ_TV CHAR(10), D2_SPZ_N CHAR(10), "
     "D2_SPZ_P CHAR(10), D2_UHTV NUMERIC(10, 2), D2_UHN NUMERIC(10, 2), D2_UHP NUMERIC(10, 2), POKYNY_PPN CHAR(100), "
     "DOKLADY1 BLOB, POZNAMKY BLOB, MARK BOOLEAN"},
    {"NL_POL.dbf",
     "ID CHAR(20), POL NUMERIC(8), CISLO CHAR(4), NR CHAR(2), NAZEV CHAR(254), P3A CHAR(10), P3B CHAR(20), "
     "P4 CHAR(3), P5 CHAR(40), P15A CHAR(10), DRUH_OBALU CHAR(30), POCET_KS NUMERIC(8), BRUTTO NUMERIC(12, 3), "
     "HMOTNOST NUMERIC(12, 3), OBJEM NUMERIC(12, 3), ONLYNAME BOOLEAN, TEXT BLOB, TEXT_NAD CHAR(2), TEXT_LANG CHAR(5)"},
    {"NL_ADRESY.dbf",
     "ID NUMERIC(8), NAZEV CHAR(100), ULICE CHAR(70), PSC CHAR(6), MESTO CHAR(70), TELEFON CHAR(20), FAX CHAR(20), "
     "ICO CHAR(20), DIC CHAR(20), EMAIL CHAR(40)"},
    {"psc.dbf", "PSC CHAR(6), MESTO CHAR(70)"},
};

}  // namespace

void CreateNoteTables(const QString& databaseDir)
{
    // A trailing slash is added so file names can be appended directly.
    const QString folder = databaseDir.endsWith(QLatin1Char('/')) ? databaseDir : databaseDir + QLatin1Char('/');
    platform::TQuery sql;
    sql.SetDatabaseName(folder);
    for (const TNoteTable& t : kTables) {
        const QString file = QString::fromLatin1(t.file);
        // An existing file is never altered, even when its columns differ from these.
        if (QFileInfo::exists(platform::DbfTable::resolvePath(folder + file)))
            continue;
        // Each table is made and indexed before the next is looked at; if an index fails,
        // EDatabaseError stops the run and leaves the tables made so far in place.
        sql.SetSQL(QStringLiteral("create table \"%1\" (%2)").arg(file, QString::fromLatin1(t.columns)));
        sql.ExecSQL();
        // The tags are those the index rebuild makes, so both give the same files.
        for (const core::TIndex& index : core::ReindexList[0])
            if (index.table.compare(file, Qt::CaseInsensitive) == 0 &&
                core::AddDbfIndex(folder + file, index.tag, index.fields, index.expression, index.condition, index.options) != 0)
                throw platform::EDatabaseError(QStringLiteral("%1: the index %2 could not be made").arg(file, index.tag));
    }
}

}  // namespace consignment
