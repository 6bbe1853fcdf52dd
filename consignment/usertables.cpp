/*
 * Declares the thirteen user tables, each as a file name and a column list, and creates whichever
 * ones a database folder lacks. CreateUserTables runs one query bound to the folder. For each
 * table whose file is absent, it issues a "create table" statement and then adds every index tag
 * that core::ReindexList names for that file, matching the name without regard to letter case. A
 * file that already exists is skipped whole, so its columns and tags stay as they are. A tag that
 * cannot be added throws a database error. Tables made before it stay in the folder, including the
 * one that failed.
 */
#include "consignment/usertables.h"

#include "core/config.h"
#include "core/mydbproc.h"
#include "platform/db/dberror.h"
#include "platform/db/tquery.h"
#include "platform/dbase/dbftable.h"

#include <QFileInfo>

namespace consignment {

// Open widths hold what the editors let in (the Polish check list's longer texts among them); names
// of goods take the longest substance name; numbers that a tag formats as STR(ID,10) get ten digits.
// Memo columns give exactly the .dbt files that the backup and the installer carry.
const std::array<TUserTable, 13> UserTables{{
    {"NL.dbf",
     "ID CHAR(20), ODESILATEL NUMERIC(8), PRIJEMCE NUMERIC(8), NAKLADKA NUMERIC(8), VYKLADKA NUMERIC(8), "
     "DOPRAVCE1 NUMERIC(8), DOPRAVCE2 NUMERIC(8), D1_SPZ_TV CHAR(10), D1_SPZ_N CHAR(10), D1_SPZ_P CHAR(10), "
     "D1_UHTV NUMERIC(10, 2), D1_UHN NUMERIC(10, 2), D1_UHP NUMERIC(10, 2), D2_SPZ_TV CHAR(10), D2_SPZ_N CHAR(10), "
     "D2_SPZ_P CHAR(10), D2_UHTV NUMERIC(10, 2), D2_UHN NUMERIC(10, 2), D2_UHP NUMERIC(10, 2), POKYNY_PPN CHAR(100), "
     "DOKLADY1 BLOB, POZNAMKY BLOB, MARK BOOLEAN"},
    {"NL_ADRESY.dbf",
     "ID NUMERIC(8), NAZEV CHAR(100), ULICE CHAR(70), PSC CHAR(6), MESTO CHAR(70), TELEFON CHAR(20), FAX CHAR(20), "
     "ICO CHAR(20), DIC CHAR(20), EMAIL CHAR(40)"},
    {"psc.dbf", "PSC CHAR(6), MESTO CHAR(70)"},
    {"NL_POL.dbf",
     "ID CHAR(20), POL NUMERIC(8), CISLO CHAR(4), NR CHAR(2), NAZEV CHAR(254), P3A CHAR(10), P3B CHAR(20), "
     "P4 CHAR(3), P5 CHAR(50), P15A CHAR(10), DRUH_OBALU CHAR(30), POCET_KS NUMERIC(8), BRUTTO NUMERIC(12, 3), "
     "HMOTNOST NUMERIC(12, 3), OBJEM NUMERIC(12, 3), ONLYNAME BOOLEAN, TEXT BLOB, TEXT_NAD CHAR(2), TEXT_LANG CHAR(5)"},
    {"nlPod.dbf", "ID NUMERIC(10), NL_ID CHAR(20)"},
    {"nlPodItems.dbf",
     "ID NUMERIC(10), ITEM NUMERIC(4), VERSION CHAR(4), CISLO CHAR(4), NR CHAR(2), P3A CHAR(10), P3B CHAR(20), "
     "P4 CHAR(3), P15 CHAR(1), NAZEV BLOB, MNOZSTVI NUMERIC(10), JEDNOTKY CHAR(2)"},
    {"chl.dbf",
     "ID NUMERIC(10), WAYBILL CHAR(8), PLACE CHAR(100), DATE CHAR(10), TIME CHAR(5), LICPLATE CHAR(50), "
     "LICPLATE2 CHAR(50), TRA_NAME CHAR(70), TRA_ADD CHAR(100), TRA_ICO CHAR(20), TRA_DRI CHAR(70), TRA_COU CHAR(30), "
     "TRA_DRI2 CHAR(70), TRA_COU2 CHAR(30), SEN_NAME CHAR(70), SEN_ADD CHAR(60), SEN_ICO CHAR(20), LOAD CHAR(60), "
     "REC_NAME CHAR(70), REC_ADD CHAR(60), REC_ICO CHAR(20), UNLOAD CHAR(60), UNDER BOOLEAN, TRAN_TYPE CHAR(1), "
     "ITEM11 NUMERIC(8), ITEM12 CHAR(200), ITEM13 NUMERIC(8), ITEM14 NUMERIC(8), ITEM15 NUMERIC(8), "
     "ITEM16 NUMERIC(8), ITEM17 NUMERIC(8), ITEM18 NUMERIC(8), ITEM19 NUMERIC(8), ITEM20 NUMERIC(8), "
     "ITEM21 NUMERIC(8), ITEM22 NUMERIC(8), ITEM23 NUMERIC(8), ITEM24 NUMERIC(8), ITEM25 NUMERIC(8), "
     "ITEM26 NUMERIC(8), ITEM27 NUMERIC(8), ITEM28 NUMERIC(8), ITEM29 NUMERIC(8), ITEM30 NUMERIC(8), "
     "ITEM31 NUMERIC(8), ITEM39 NUMERIC(8), ITEM40 BLOB, ITEM41 CHAR(50), PROT_ATT CHAR(20), DRIVER_SAY BLOB"},
    {"chl_item.dbf",
     "ID NUMERIC(10), ITEM NUMERIC(4), VERSION CHAR(4), CISLO CHAR(4), NR CHAR(2), NAZEV CHAR(254), P3A CHAR(10), "
     "P3B CHAR(20), P4 CHAR(3), P15 CHAR(1), POCET NUMERIC(10), POCET_N BOOLEAN, UNIT CHAR(2)"},
    {"prot.dbf",
     "ID NUMERIC(10), DATE DATE, PLACE CHAR(100), LICPLATE CHAR(50), CHL_ID NUMERIC(8), VERSION CHAR(4)"},
    {"prot_values.dbf", "ID NUMERIC(10), PROT_ID NUMERIC(10), FIELD CHAR(30), VALUE CHAR(254), MEMO_VALUE BLOB"},
    {"zon.dbf",
     "ID NUMERIC(10), FIRMA CHAR(100), ADRESA CHAR(100), KONTAKT CHAR(70), TEL CHAR(30), FAX CHAR(30), DRUH CHAR(1), "
     "REG CHAR(30), DATUM DATE, CAS CHAR(5), R_MISTO CHAR(1), R_MISTO_T CHAR(70), R_TRAT CHAR(20), "
     "R_TRAT_KM CHAR(20), A_MISTO CHAR(1), A_MISTO_T CHAR(70), MISTOPIS CHAR(4), POCASI CHAR(6), TEPLOTA CHAR(10), "
     "POPIS CHAR(7), POPIS_T BLOB, PRICINA CHAR(1), PRICINA_T BLOB, MRTVI CHAR(1), MRTVI_P NUMERIC(10), "
     "ZRANENI CHAR(1), ZRANENI_P NUMERIC(10), UNIK CHAR(1), SKODY CHAR(1), ORGANY CHAR(1), ORGANY_ANO CHAR(2)"},
    {"zon_latky.dbf",
     "ID NUMERIC(10), ZON_ID NUMERIC(10), CISLO CHAR(4), NR CHAR(2), P3A CHAR(10), P4 CHAR(3), MNOZSTVI CHAR(30), "
     "ZADR_PROST CHAR(2), MATERIAL CHAR(50), SELHANI CHAR(1)"},
    // The layout the start-up upgrade gives an archive it creates, so both ways give the same file.
    {"nl_archiv.dbf",
     "ID CHAR(20), ODESILATEL NUMERIC(8), PRIJEMCE NUMERIC(8), NAKLADKA NUMERIC(8), VYKLADKA NUMERIC(8), "
     "DOPRAVCE1 NUMERIC(8), DOPRAVCE2 CHAR(10), D1_SPZ_TV CHAR(10), D1_SPZ_N CHAR(10), D1_SPZ_P CHAR(10), "
     "D1_UHTV NUMERIC(10, 2), D1_UHN NUMERIC(10, 2), D1_UHP NUMERIC(10, 2), D2_SPZ_TV CHAR(10), D2_SPZ_N CHAR(10), "
     "D2_SPZ_P CHAR(10), D2_UHTV NUMERIC(10, 2), D2_UHN NUMERIC(10, 2), D2_UHP NUMERIC(10, 2), POKYNY_PPN CHAR(100), "
     "DOKLADY1 BLOB, POZNAMKY BLOB, PODLIMIT NUMERIC(10), MARK BOOLEAN"},
}};

void CreateUserTables(const QString& databaseDir)
{
    // The folder gets a trailing slash so that folder + file names a path inside it; "db" becomes
    // "db/", while "db/" is left unchanged.
    const QString folder = databaseDir.endsWith(QLatin1Char('/')) ? databaseDir : databaseDir + QLatin1Char('/');
    // A single query serves every table: SetDatabaseName points it at the folder, so each
    // statement names only the bare file.
    platform::TQuery sql;
    sql.SetDatabaseName(folder);
    for (const TUserTable& t : UserTables) {
        const QString file = QString::fromLatin1(t.file);
        // Existence is tested on the path that DbfTable::resolvePath gives, not on the raw name.
        // Any file found there counts as the table being present.
        if (QFileInfo::exists(platform::DbfTable::resolvePath(folder + file)))
            continue;
        // The file name goes in double quotes together with its extension, and the column list is
        // pasted as written in UserTables. The two-argument arg fills %1 and %2 in one pass, so a
        // "%" inside the columns is not substituted again.
        sql.SetSQL(QStringLiteral("create table \"%1\" (%2)").arg(file, QString::fromLatin1(t.columns)));
        // Engine errors are not caught here. A failed create leaves the loop with the earlier
        // tables already made and their tags added, while the index tags of this table follow only
        // after a successful create.
        sql.ExecSQL();
        // The tags are those the index rebuild makes, so both give the same files.
        for (const auto& list : core::ReindexList)
            for (const core::TIndex& index : list)
                if (index.table.compare(file, Qt::CaseInsensitive) == 0 &&
                    core::AddDbfIndex(folder + file, index.tag, index.fields, index.expression, index.condition,
                                      index.options) != 0)
                    throw platform::EDatabaseError(
                        QStringLiteral("%1: the index %2 could not be made").arg(file, index.tag));
    }
}

}  // namespace consignment
