// The classification-tree query (a join of the substance list with the classification codes,
// ordered by the Czech collation) on a generated 15,000-row adr.dbf, beside the same query on the
// same rows imported into plain SQLite tables with the same indexes.
#include "platform/dbase/dbftable.h"
#include "platform/db/czechsql.h"
#include "platform/db/tquery.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace platform;

namespace {

// With five versions of 3000 rows, adr holds 15,000 rows. p3b holds 13 classes × 12 codes = 156
// rows per version, 780 in all.
const char* const kVersions[] = {"2004", "2005", "2007", "2009", "2011"};
const char* const kClasses[] = {"1", "2", "3", "4.1", "4.2", "4.3", "5.1", "5.2", "6.1", "6.2", "7", "8", "9"};
constexpr int kCodesPerClass = 12;
constexpr int kRowsPerVersion = 3000;

// The class index gives the letter and n gives the number starting at 1. For example, code(2, 0) =
// "C1" and code(12, 11) = "M12".
QString code(int cls, int n) { return QStringLiteral("%1%2").arg(QChar(u'A' + cls)).arg(n + 1); }

// Holds the same generated rows twice: as two dBase files in a temporary folder and in an
// in-memory SQLite database. The destructor closes SQLite, and the folder is removed with the
// object.
struct Data {
    QTemporaryDir dir;
    sqlite3* plain = nullptr;

    Data()
    {
        DbfCreateOptions adrOptions;
        adrOptions.codePage = CodePage::Utf8;
        // These tag expressions match the SQLite indexes created after the inserts, so both
        // queries have the same keys to work with.
        adrOptions.tags = {{"CISLO", "VERSION+CISLO+NR"}, {"P3A", "VERSION+P3A+P3B+CISLO"}};
        auto adr = DbfTable::create(dir.filePath("adr.dbf"),
                                    {dbfField("VERSION", DbfFieldType::Character, 4),
                                     dbfField("CISLO", DbfFieldType::Character, 4),
                                     dbfField("NR", DbfFieldType::Character, 2),
                                     dbfField("P3A", DbfFieldType::Character, 5),
                                     dbfField("P3B", DbfFieldType::Character, 5),
                                     dbfField("HP", DbfFieldType::Logical),
                                     dbfField("NAZEV_CZ", DbfFieldType::Character, 60),
                                     dbfField("CZ", DbfFieldType::Memo)},
                                    adrOptions);
        DbfCreateOptions p3bOptions;
        p3bOptions.codePage = CodePage::Utf8;
        p3bOptions.tags = {{"TRIDA", "VERSION+TRIDA+TYP"}};
        auto p3b = DbfTable::create(dir.filePath("P3B.DBF"),
                                    {dbfField("VERSION", DbfFieldType::Character, 4),
                                     dbfField("TRIDA", DbfFieldType::Character, 10),
                                     dbfField("TYP", DbfFieldType::Character, 10),
                                     dbfField("PORADI", DbfFieldType::Numeric, 4)},
                                    p3bOptions);

        sqlite3_open(":memory:", &plain);
        // The plain query orders with COLLATE CZECH, so the Czech SQL support is registered on
        // this connection before any statement is prepared.
        registerCzechSql(plain);
        // The trailing "begin" opens one transaction that the commit at the end of the loop
        // closes, so all inserts are written at once.
        sqlite3_exec(plain,
                     "create table adr(VERSION text, CISLO text, NR text, P3A text, P3B text, HP integer, "
                     "NAZEV_CZ text, CZ text);"
                     "create table p3b(VERSION text, TRIDA text, TYP text, PORADI integer);"
                     "begin",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insAdr = nullptr;
        sqlite3_stmt* insP3b = nullptr;
        sqlite3_prepare_v2(plain, "insert into adr values(?,?,?,?,?,?,?,?)", -1, &insAdr, nullptr);
        sqlite3_prepare_v2(plain, "insert into p3b values(?,?,?,?)", -1, &insP3b, nullptr);

        for (const char* version : kVersions) {
            for (int c = 0; c < int(std::size(kClasses)); ++c)
                for (int n = 0; n < kCodesPerClass; ++n) {
                    // The row values are, in order, VERSION, TRIDA, TYP and PORADI, matching the
                    // field order of the create call. PORADI = c*12 + n runs from 0 to 155 within
                    // each version; class "3" (c = 2) with n = 0 gets 24.
                    const QVariantList row{version, kClasses[c], code(c, n), c * kCodesPerClass + n};
                    DbfRecord r = p3b->blankRecord();
                    for (int f = 0; f < row.size(); ++f)
                        r.setValue(f, row[f]);
                    p3b->appendRecord(r);
                    // The first three values are bound as text and PORADI as an integer.
                    // SQLITE_TRANSIENT makes SQLite copy the text, because the UTF-8 QByteArray is
                    // a temporary that dies at the end of the expression.
                    for (int f = 0; f < 3; ++f)
                        sqlite3_bind_text(insP3b, f + 1, row[f].toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_int(insP3b, 4, row[3].toInt());
                    sqlite3_step(insP3b);
                    sqlite3_reset(insP3b);
                }
            for (int i = 0; i < kRowsPerVersion; ++i) {
                // The class cycles with i % 13. CISLO is 1000 + i/2 padded to four digits, so two
                // neighbouring rows share a number and NR "1" marks the odd one: i = 5 gives
                // "1002" with NR "1". Class "3" falls on i = 2, 15, …, 2992, which is 231 rows per
                // version. Each of them joins exactly one p3b row, since P3B is never empty.
                const int c = i % int(std::size(kClasses));
                const QString name = QStringLiteral("Látka číslo %1 – žíravá, hořlavá").arg(i);
                const QVariantList row{version,
                                       QStringLiteral("%1").arg(1000 + i / 2, 4, 10, QChar(u'0')),
                                       i % 2 ? QStringLiteral("1") : QString(),
                                       kClasses[c],
                                       code(c, (i / 13) % kCodesPerClass),
                                       i % 7 == 0,
                                       name.left(60),
                                       name + QStringLiteral(" (název v memu)")};
                DbfRecord r = adr->blankRecord();
                for (int f = 0; f < row.size(); ++f)
                    r.setValue(f, row[f]);
                adr->appendRecord(r);
                for (int f = 0; f < row.size(); ++f) {
                    // Field 5 is HP, bound as 0 or 1 to match the integer column.
                    if (f == 5)
                        sqlite3_bind_int(insAdr, f + 1, row[f].toBool());
                    else
                        sqlite3_bind_text(insAdr, f + 1, row[f].toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
                }
                sqlite3_step(insAdr);
                sqlite3_reset(insAdr);
            }
        }
        sqlite3_finalize(insAdr);
        sqlite3_finalize(insP3b);
        // The indexes are built after the bulk insert is committed. ANALYZE then gives the planner
        // statistics for the join.
        sqlite3_exec(plain,
                     "commit;"
                     "create index adr_cislo on adr(VERSION, CISLO, NR);"
                     "create index adr_p3a on adr(VERSION, P3A, P3B, CISLO);"
                     "create index p3b_trida on p3b(VERSION, TRIDA, TYP);"
                     "analyze",
                     nullptr, nullptr, nullptr);
        // Writes both files; the creating handles are released when the constructor ends.
        adr->flush();
        p3b->flush();
    }
    ~Data() { sqlite3_close(plain); }
};

// The data is built on the first call, before either timed loop, and is shared by both benchmarks.
Data& data()
{
    static Data d;
    return d;
}

// The dialect names the tables by their file names and has no COLLATE; the plain version states
// COLLATE CZECH for both sort keys.
const char* const kDialect =
    "select P.PORADI, A.CISLO, A.NR, A.P3B, P.TYP, A.NAZEV_CZ, A.CZ from ADR.DBF as A inner join P3B.DBF as P "
    "on P.TRIDA=A.P3A and P.TYP=A.P3B and P.VERSION='2011' where A.P3A='3' and A.VERSION='2011' and "
    "A.P3B<>'' order by P.PORADI, A.CISLO";

const char* const kPlain =
    "select P.PORADI, A.CISLO, A.NR, A.P3B, P.TYP, A.NAZEV_CZ, A.CZ from adr as A inner join p3b as P "
    "on P.TRIDA=A.P3A and P.TYP=A.P3B and P.VERSION='2011' where A.P3A='3' and A.VERSION='2011' and "
    "A.P3B<>'' order by P.PORADI COLLATE CZECH, A.CISLO COLLATE CZECH";

void BM_ClassTreeDbf(benchmark::State& state)
{
    // The main data module keeps the reference tables open for the whole run; the query's virtual
    // tables share those table objects.
    const auto adr = DbfTable::open(data().dir.filePath("adr.dbf"));
    const auto p3b = DbfTable::open(data().dir.filePath("P3B.DBF"));
    // The query is set up once; each iteration opens, walks and closes it, so the whole query runs
    // again.
    TQuery query;
    query.SetDatabaseName(data().dir.path());
    query.SetSQL(kDialect);
    int rows = 0;
    for (auto _ : state) {
        query.Open();
        rows = 0;
        for (query.First(); !query.Eof(); query.Next()) {
            // Only column 6, the CZ memo, is read here, while the plain loop converts all seven
            // columns.
            benchmark::DoNotOptimize(query.Fields(6)->AsString());
            ++rows;
        }
        query.Close();
    }
    // The counter holds the row count of the last iteration.
    state.counters["rows"] = rows;
}

void BM_ClassTreePlainSqlite(benchmark::State& state)
{
    sqlite3* db = data().plain;
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        // Preparing inside the loop counts the planning cost on each run, as query.Open does on
        // the dBase side.
        sqlite3_prepare_v2(db, kPlain, -1, &st, nullptr);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 7; ++c)
                benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            ++rows;
        }
        sqlite3_finalize(st);
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_ClassTreeDbf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassTreePlainSqlite)->Unit(benchmark::kMillisecond);
