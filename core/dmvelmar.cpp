/*
 * Builds the main data module. The constructor binds each reference table to its file, index tag
 * and read-only flag; PrepareTables later points the tables and queries at the run's database
 * folder and hooks the scroll events of taAdr and taVety. QueryValue and QueryRow share taQuery,
 * and each closes it before and after its read. UpgradeUserTables works in the folder remembered
 * by PrepareTables or setDatabaseDir, through qrAdd for column tests and statements and taDB for
 * declared widths and restructures. RestructureField turns a TFieldChange into the dBase layer's
 * change of one column.
 */
#include "core/dmvelmar.h"

#include "core/mydbproc.h"
#include "core/runstate.h"

#include <QFileInfo>

namespace core {

// Session refers to the engine's default session; every reference table gets its full definition
// in this constructor.
Tdm::Tdm(QObject* parent) : QObject(parent), Session(platform::TSession::Default())
{
    // taAdr and taAdr2 are two cursors on one file.
    defineTable(taAdr, "taAdr", "adr.DBF", "CISLO", true);
    defineTable(taAdr2, "taAdr2", "adr.DBF", "CISLO", true);
    defineTable(taLang, "taLang", "LANG.dbf", "NAME", true);
    defineTable(taOdkazy, "taOdkazy", "ODKAZY.DBF", "ID", false);
    defineTable(taObal, "taObal", "Obaly.dbf", "ID", true);
    defineTable(taP3A, "taP3A", "P3A.dbf", "ID", true);
    defineTable(taP3B, "taP3B", "P3B.DBF", "TRIDA", true);
    defineTable(taP04, "taP04", "P04.dbf", "TRIDA", true);
    defineTable(taP07, "taP07", "P07.dbf", "ID", false);
    defineTable(taP08, "taP08", "P08.DBF", "ID", false);
    defineTable(taP10, "taP10", "P10.DBF", "ID", false);
    defineTable(taP12, "taP12", "P12.dbf", "ID", true);
    defineTable(taP15, "taP15", "P15.dbf", "ID", true);
    defineTable(taP20, "taP20", "P20.DBF", "ID", true);
    defineTable(taZkusTlak, "taZkusTlak", "ZkusTlak.dbf", "ID", true);
    defineTable(taZU, "taZU", "zu.dbf", "ID", false);
    defineTable(taSpolNakl, "taSpolNakl", "SPOLNAKL.dbf", "ID", false);
    defineTable(ta411196, "ta411196", "4.1.1.19.6.dbf", "CISLO", false);
    defineTable(taRSVety, "taRSVety", "RSVety.dbf", "ID", true);
    // A second cursor on RSVety.dbf, writable, whereas taRSVety is read-only.
    defineTable(taRS, "taRS", "RSVety.dbf", "ID", false);
    defineTable(taSynonym, "taSynonym", "SYNONYM.DBF", "ID", true);
    defineTable(taVety, "taVety", "vety.dbf", "ID", false);
    defineTable(taPPPN, "taPPPN", "pppn.DBf", "CISLO", true);
    defineTable(taPPPNC, "taPPPNC", "pppnc.DBF", "PARAGRAF", true);
    defineTable(taMD, "taMD", "md.dbf", "ID", false);
    defineTable(taMDLatky, "taMDLatky", "md_latky.dbf", "CISLO", false);
    defineTable(taMDStaty, "taMDStaty", "md_staty.dbf", "ID", false);
    defineTable(taERG, "taERG", "erg.dbf", "ID", false);
    defineTable(taERGLatky, "taERGLatky", "erg_latky.dbf", "CISLO", false);
    defineTable(taIMDG, "taIMDG", "imdg.dbf", "ID", false);
    defineTable(taDistances, "taDistances", "dist.dbf", "UN", false);
    defineTable(taChem, "taChem", "chem.dbf", "UN", false);
    defineTable(taChemSyn, "taChemSyn", "chem_syn.dbf", "CHEM_ID", false);
    defineTable(taLookup, "taLookup", "lookup.dbf", "NAME", false);
    defineTable(taPVety, "taPVety", "pvety.dbf", "HVETA", false);
    // The work datasets get only a name; their tables or SQL are set where they are used.
    qrAdd.setObjectName(QStringLiteral("qrAdd"));
    taDB.setObjectName(QStringLiteral("taDB"));
    qrUpdate.setObjectName(QStringLiteral("qrUpdate"));
    qrADR.setObjectName(QStringLiteral("qrADR"));
    qrPPPN.setObjectName(QStringLiteral("qrPPPN"));
    taProtDopr.setObjectName(QStringLiteral("taProtDopr"));
    taQuery.setObjectName(QStringLiteral("taQuery"));
}

void Tdm::defineTable(platform::TTable& table, const char* name, const char* file, const char* tag, bool readOnly)
{
    // Names go through QLatin1String, so the literals must be Latin-1; the file name carries no
    // folder, which PrepareTables supplies.
    table.setObjectName(QLatin1String(name));
    table.SetTableName(QLatin1String(file));
    table.SetIndexName(QLatin1String(tag));
    table.SetReadOnly(readOnly);
}

void Tdm::PrepareTables(platform::TDataSet::TDataSetNotifyEvent adrAfterScroll,
                        platform::TDataSet::TDataSetNotifyEvent vetyAfterScroll)
{
    // Remembers the folder for UpgradeUserTables before pointing the datasets at it.
    m_databaseDir = Run().DatabaseDir;
    // taIMDG, taChem, taChemSyn, taLookup and taPVety are not in this list, so this call does not
    // set their folder.
    for (platform::TTable* table :
         {&taLang, &taOdkazy, &taAdr, &taAdr2, &taP3A, &taP3B, &taP04, &taP07, &taP08, &taP10, &taP12, &taP15, &taP20,
          &taZkusTlak, &taZU, &taSpolNakl, &taRS, &taSynonym, &taVety, &taRSVety, &taObal, &taPPPN, &taPPPNC,
          &ta411196, &taMD, &taMDLatky, &taMDStaty, &taERG, &taERGLatky, &taDB, &taDistances})
        table->SetDatabaseName(Run().DatabaseDir);
    for (platform::TQuery* query : {&qrADR, &qrPPPN, &qrUpdate, &taProtDopr, &taQuery})
        query->SetDatabaseName(Run().DatabaseDir);
    // Moved into the hooks, replacing any handler set earlier; a second call rebinds both.
    taAdr.AfterScroll = std::move(adrAfterScroll);
    taVety.AfterScroll = std::move(vetyAfterScroll);
}

QString Tdm::QueryValue(const QString& sql, const QVariantHash& params)
{
    // taQuery is shared with QueryRow, so any earlier result is closed before the SQL and
    // parameters change.
    taQuery.Close();
    taQuery.SetSQL(sql);
    taQuery.SetParams(params);
    taQuery.Open();
    QString result;
    // Only the first field of the first row is read; the checks keep an empty result from being
    // read.
    if (taQuery.RecordCount() > 0 && taQuery.FieldCount() > 0)
        result = taQuery.Fields(0)->AsString();
    // Closed again so that no open cursor is left between calls.
    taQuery.Close();
    return result;
}

int Tdm::QueryRow(const QString& sql, QStringList& values, const QVariantHash& params)
{
    // Cleared first, so values is empty whenever no row comes back.
    values.clear();
    taQuery.Close();
    taQuery.SetSQL(sql);
    taQuery.SetParams(params);
    taQuery.Open();
    int result = 0;
    if (taQuery.RecordCount() > 0) {
        // Moves to the first row explicitly before reading the fields.
        taQuery.First();
        for (int i = 0; i < taQuery.FieldCount(); ++i)
            values << taQuery.Fields(i)->AsString();
        // The returned count always equals the number of texts appended to values.
        result = taQuery.FieldCount();
    }
    taQuery.Close();
    return result;
}

void RestructureField(platform::TTable& table, const platform::TField& field, const TFieldChange& change)
{
    platform::DbfFieldChange dbfChange;
    // dBase column names hold at most 10 characters, so longer names are cut.
    dbfChange.name = change.name.left(10);
    dbfChange.type = change.type;
    // length 0 and precision -1 are TFieldChange's keep values and are passed on as they are.
    dbfChange.width = change.length;
    dbfChange.decimals = change.precision;
    // The handle and the field index are taken while the table is open; after Close the handle
    // changes the column by its position. The caller must have opened the table exclusive, as
    // widen does.
    const auto handle = table.handle();
    const int index = field.Index();
    table.Close();
    handle->restructureField(index, dbfChange);
}

// Upgrade ------------------------------------------------------------------------------------------

bool Tdm::columnMissing(const QString& select, const QString& column)
{
    // qrAdd stays open after the test, which is why the upgrade closes it after each group of
    // statements.
    qrAdd.Close();
    qrAdd.SetSQL(select);
    qrAdd.Open();
    return !FieldExists(column, qrAdd);
}

void Tdm::addColumnIfMissing(const QString& select, const QString& column, const QString& statement)
{
    // Runs the statement only when the column is missing, so repeating the upgrade on a current
    // database changes nothing.
    if (!columnMissing(select, column))
        return;
    // The test query is closed first because qrAdd is reused to execute the statement.
    qrAdd.Close();
    qrAdd.SetSQL(statement);
    qrAdd.ExecSQL();
}

// The declared width, not the size of the value in a record buffer: a numeric column held as a
// 32-bit value would otherwise look narrower than its 8 digits and be restructured at every start.
int Tdm::declaredWidth(const QString& table, const QString& column)
{
    // taDB is left open on this table, so a widen that follows restructures the same table.
    taDB.Close();
    taDB.SetDatabaseName(m_databaseDir);
    taDB.SetTableName(table);
    taDB.Open();
    return taDB.FieldByName(column)->Size();
}

void Tdm::widen(const QString& column, int width, bool reopen)
{
    // Reopens the table exclusive, as RestructureField needs; the flag stays set on taDB
    // afterwards.
    taDB.Close();
    taDB.SetExclusive(true);
    taDB.Open();
    // Only the length is set, so the name, type and decimals keep their current values.
    TFieldChange change;
    change.length = width;
    RestructureField(taDB, *taDB.FieldByName(column), change);
    // RestructureField closes the table, and reopen opens it again; each later declaredWidth or
    // widen call closes and reopens it in any case.
    if (reopen)
        taDB.Open();
}

void Tdm::UpgradeUserTables()
{
    // The column tests and the statements run through qrAdd, which gets its folder here; taDB gets
    // its folder in declaredWidth.
    qrAdd.SetDatabaseName(m_databaseDir);
    // Builds an "alter table" statement that adds one column definition, with the table name
    // quoted together with its file extension.
    const auto alter = [](const QString& table, const QString& column) {
        return QStringLiteral("alter table \"%1\" add %2").arg(table, column);
    };

    // Each test runs a full select and then adds one column, so a later test on the same table
    // already sees the new column.
    addColumnIfMissing(QStringLiteral("select * from nl_pol.dbf"), QStringLiteral("NR"),
                       alter(QStringLiteral("nl_pol.dbf"), QStringLiteral("NR char(2)")));

    const QString chl = QStringLiteral("select * from chl.dbf");
    addColumnIfMissing(chl, QStringLiteral("PROT_ATT"), alter(QStringLiteral("chl.dbf"), QStringLiteral("PROT_ATT char(20)")));
    addColumnIfMissing(chl, QStringLiteral("DRIVER_SAY"),
                       alter(QStringLiteral("chl.dbf"), QStringLiteral("DRIVER_SAY BLOB(1, 5000)")));
    addColumnIfMissing(chl, QStringLiteral("ITEM11"), alter(QStringLiteral("chl.dbf"), QStringLiteral("ITEM11 NUMERIC(8)")));
    addColumnIfMissing(chl, QStringLiteral("ITEM12"), alter(QStringLiteral("chl.dbf"), QStringLiteral("ITEM12 char(200)")));
    qrAdd.Close();

    // Only ITEM13 is tested: the release that widened one widened them all.
    if (declaredWidth(QStringLiteral("chl.DBF"), QStringLiteral("ITEM13")) < 8) {
        // declaredWidth has left taDB on chl.DBF, so each widen here reopens that table exclusive.
        for (int n = 13; n <= 31; ++n)
            widen(QStringLiteral("ITEM%1").arg(n), 8, true);
        widen(QStringLiteral("ITEM39"), 8, true);
    }
    // Each column is tested on its own, so only the narrow ones are restructured; declaredWidth
    // reopens chl.DBF before every widen.
    const std::pair<const char*, int> chlWidths[] = {{"LICPLATE", 50}, {"LICPLATE2", 50}, {"TRA_NAME", 70},
                                                     {"TRA_DRI", 70},  {"SEN_NAME", 70},  {"REC_NAME", 70}};
    for (const auto& [column, width] : chlWidths)
        if (declaredWidth(QStringLiteral("chl.DBF"), QLatin1String(column)) < width)
            widen(QLatin1String(column), width, true);

    addColumnIfMissing(QStringLiteral("select * from chl_item.dbf"), QStringLiteral("POCET_N"),
                       alter(QStringLiteral("chl_item.dbf"), QStringLiteral("POCET_N BOOLEAN")));

    // declaredWidth opens each table in turn, so the widen that follows acts on that table's ID
    // column.
    for (const char* table : {"nl.DBF", "nl_pol.DBF"})
        if (declaredWidth(QLatin1String(table), QStringLiteral("ID")) < 20)
            widen(QStringLiteral("ID"), 20, false);
    // Closed before qrAdd works on the tables again.
    taDB.Close();

    // The archive is created only when its file, at the path DbfTable::resolvePath gives, is
    // absent; an existing archive is left as it is.
    if (!QFileInfo::exists(platform::DbfTable::resolvePath(m_databaseDir + QStringLiteral("/nl_archiv.dbf")))) {
        qrAdd.Close();
        qrAdd.SetSQL(QStringLiteral(
            "create table \"nl_archiv.dbf\" (ID char(20), ODESILATEL NUMERIC(8), PRIJEMCE NUMERIC(8),NAKLADKA "
            "NUMERIC(8), VYKLADKA NUMERIC(8), DOPRAVCE1 NUMERIC(8), DOPRAVCE2 CHAR(10), D1_SPZ_TV CHAR(10), D1_SPZ_N "
            "CHAR(10), D1_SPZ_P CHAR(10), D1_UHTV NUMERIC(10, 2), D1_UHN NUMERIC(10, 2), D1_UHP NUMERIC(10, 2), "
            "D2_SPZ_TV CHAR(10), D2_SPZ_N CHAR(10), D2_SPZ_P CHAR(10), D2_UHTV NUMERIC(10, 2), D2_UHN NUMERIC(10, 2), "
            "D2_UHP NUMERIC(10, 2), POKYNY_PPN CHAR(100), DOKLADY1 BLOB, POZNAMKY BLOB, PODLIMIT NUMERIC(10))"));
        // The new table has no MARK column; the MARK test below adds it, which is why the creation
        // has to come first.
        qrAdd.ExecSQL();
        qrAdd.SetSQL(QStringLiteral("create index ID on \"nl_archiv.dbf\" (ID)"));
        qrAdd.ExecSQL();
    }

    // Both nl.dbf and the archive get MARK; for a newly created archive this test always adds the
    // column.
    addColumnIfMissing(QStringLiteral("select * from nl.dbf"), QStringLiteral("MARK"),
                       alter(QStringLiteral("nl.dbf"), QStringLiteral("MARK BOOLEAN")));
    addColumnIfMissing(QStringLiteral("select * from nl_archiv.dbf"), QStringLiteral("MARK"),
                       alter(QStringLiteral("nl_archiv.dbf"), QStringLiteral("MARK BOOLEAN")));

    const QString nlPol = QStringLiteral("select * from nl_pol.dbf");
    addColumnIfMissing(nlPol, QStringLiteral("P15A"), alter(QStringLiteral("nl_pol.dbf"), QStringLiteral("P15A char(10)")));
    addColumnIfMissing(nlPol, QStringLiteral("TEXT"), alter(QStringLiteral("nl_pol.dbf"), QStringLiteral("TEXT BLOB")));
    addColumnIfMissing(nlPol, QStringLiteral("TEXT_NAD"), alter(QStringLiteral("nl_pol.dbf"), QStringLiteral("TEXT_NAD char(2)")));
    addColumnIfMissing(nlPol, QStringLiteral("TEXT_LANG"),
                       alter(QStringLiteral("nl_pol.dbf"), QStringLiteral("TEXT_LANG char(5)")));

    addColumnIfMissing(QStringLiteral("select * from nl_adresy.dbf"), QStringLiteral("EMAIL"),
                       alter(QStringLiteral("nl_adresy.dbf"), QStringLiteral("EMAIL char(40)")));
    // Closes the last test query before taDB works on nl_pol.DBF.
    qrAdd.Close();

    // The labels of an item are copied from the substance table, whose column is 50 wide.
    const std::pair<const char*, int> itemWidths[] = {{"P3B", 20}, {"P5", 50}};
    // reopen is false because the next declaredWidth reopens the table anyway, and taDB is closed
    // after the loop.
    for (const auto& [column, width] : itemWidths)
        if (declaredWidth(QStringLiteral("nl_pol.DBF"), QLatin1String(column)) < width)
            widen(QLatin1String(column), width, false);
    taDB.Close();

    const QString prot = QStringLiteral("select * from prot.dbf ");
    addColumnIfMissing(prot, QStringLiteral("VERSION"), alter(QStringLiteral("prot.dbf"), QStringLiteral("VERSION char(4)")));
    addColumnIfMissing(prot, QStringLiteral("CHL_ID"), alter(QStringLiteral("prot.dbf"), QStringLiteral("CHL_ID numeric(8)")));
    // Leaves qrAdd closed, so the upgrade ends with neither work dataset open.
    qrAdd.Close();
}

}  // namespace core
