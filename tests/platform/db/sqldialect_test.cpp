/*
 * Checks translateSql, which turns the program's dBase-style SQL into SQLite SQL, against a table
 * of statements. It also checks parameter collection, parsing of alter table, create table and
 * create index definitions, and refusal of unreadable input. Last comes sqlTableKey. translateSql
 * is handed columnsOf to learn each table's columns, and words found there are quoted as
 * identifiers, so MARK, absent from the default list, stays bare.
 */
#include "platform/db/sqldialect.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Answers for a few table keys, some with columns named like SQL keywords; any other table gets
// ID, VERSION, CISLO and NR.
QStringList columnsOf(const QString& file)
{
    const QString table = sqlTableKey(file);
    if (table == u"p07")
        return {"VERSION", "ID", "ORDER", "LIMIT", "DESC"};
    if (table == u"prot_values")
        return {"ID", "PROT_ID", "FIELD", "VALUE", "MEMO_VALUE"};
    if (table == u"lookup")
        return {"VERSION", "GROUP", "NAME", "LANG", "TEXT"};
    return {"ID", "VERSION", "CISLO", "NR"};
}

// One statement in the dialect, its expected SQLite form and the tables it names, in order of
// first appearance.
struct Case {
    const char* dialect;
    const char* sqlite;
    const char* tables;  // comma-separated keys
};

}  // namespace

TEST(SqlDialect, TranslatesTheStatementsOfTheSystem)
{
    // The rules the cases trace: a .dbf suffix is dropped and the table name lowercased and
    // double-quoted; double-quoted values become single-quoted; true and false become 1 and 0;
    // each order by term gets COLLATE CZECH; columns named ORDER, LIMIT, DESC or GROUP are quoted
    // while those words as keywords are not; and \' becomes '' while a doubled backslash becomes
    // one.
    const Case cases[] = {
        {"select * from nl_pol.dbf", "select * from \"nl_pol\"", "nl_pol"},
        {"select * from prot.dbf ", "select * from \"prot\" ", "prot"},
        {"select * from nl_pol where ID='A1'", "select * from \"nl_pol\" where \"ID\"='A1'", "nl_pol"},
        {"select * from \"P200-1.dbf\" where CISLO='1203'", "select * from \"p200-1\" where \"CISLO\"='1203'",
         "p200-1"},
        {"select * from 4.1.1.19.6.dbf", "select * from \"4.1.1.19.6\"", "4.1.1.19.6"},
        {"update nl.dbf set MARK=false", "update \"nl\" set MARK=0", "nl"},
        {"delete from prot_values.dbf where PROT_ID=\"5\"", "delete from \"prot_values\" where \"PROT_ID\"='5'",
         "prot_values"},
        {"select p.\"VALUE\" from prot_values.dbf p where p.PROT_ID=\"5\" and p.FIELD=\"SOD\"",
         "select p.\"VALUE\" from \"prot_values\" p where p.\"PROT_ID\"='5' and p.\"FIELD\"='SOD'", "prot_values"},
        {"select P.PORADI, A.CISLO from ADR.DBF as A inner join P3B.DBF as P on P.TRIDA=A.P3A and "
         "P.VERSION='2011' where A.HP=true and A.P3B<>'' order by P.PORADI, A.CISLO",
         "select P.\"PORADI\", A.\"CISLO\" from \"adr\" as A inner join \"p3b\" as P on P.\"TRIDA\"=A.\"P3A\" and "
         "P.\"VERSION\"='2011' where A.\"HP\"=1 and A.\"P3B\"<>'' order by P.\"PORADI\" COLLATE CZECH, "
         "A.\"CISLO\" COLLATE CZECH",
         "adr,p3b"},
        {"select O.* from cl_obsah.dbf as CL inner join odkazy.dbf as O on CL.ID=O.ID where CL.CL_ITEM=\"3\"",
         "select O.* from \"cl_obsah\" as CL inner join \"odkazy\" as O on CL.\"ID\"=O.\"ID\" where "
         "CL.\"CL_ITEM\"='3'",
         "cl_obsah,odkazy"},
        {"select ID, ORDER from P07.dbf order by ORDER desc",
         "select \"ID\", \"ORDER\" from \"p07\" order by \"ORDER\" COLLATE CZECH desc", "p07"},
        {"select DESC, LIMIT from p07 group by DESC order by LIMIT limit 5",
         "select \"DESC\", \"LIMIT\" from \"p07\" group by \"DESC\" order by \"LIMIT\" COLLATE CZECH limit 5", "p07"},
        {"select NAME from lookup where GROUP='H' order by NAME",
         "select \"NAME\" from \"lookup\" where \"GROUP\"='H' order by \"NAME\" COLLATE CZECH", "lookup"},
        {"select distinct VALUE as PLACE from prot_values where lower(VALUE) like :pattern union all "
         "select ID from nl.dbf a, nl_pol b order by 1",
         "select distinct \"VALUE\" as PLACE from \"prot_values\" where lower(\"VALUE\") like :pattern union all "
         "select \"ID\" from \"nl\" a, \"nl_pol\" b order by 1 COLLATE CZECH",
         "prot_values,nl,nl_pol"},
        {"select count(*) from (select ID from nl) where ID in (select ID from nl_pol)",
         "select count(*) from (select \"ID\" from \"nl\") where \"ID\" in (select \"ID\" from \"nl_pol\")",
         "nl,nl_pol"},
        {"select ID from nl where ID like 'O\\'B%' or ID='a\\\\b'",
         "select \"ID\" from \"nl\" where \"ID\" like 'O''B%' or \"ID\"='a\\b'", "nl"},
        {"insert into \"nl.dbf\" (ID, MARK) values ('It''s', true)",
         "insert into \"nl\" (\"ID\", MARK) values ('It''s', 1)", "nl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialect);
        const TranslatedSql r = translateSql(QString::fromUtf8(c.dialect), columnsOf);
        EXPECT_EQ(r.sql.toStdString(), std::string(c.sqlite));
        // The joined table list must match in content and order.
        EXPECT_EQ(r.tables.join(u','), QString::fromUtf8(c.tables));
    }
}

TEST(SqlDialect, CollectsParametersOnce)
{
    const TranslatedSql r =
        translateSql("select * from nl where ID=:id or ID=:other or NR=:id", columnsOf);
    // id is used twice but listed once, and parameters keep their order of first use.
    EXPECT_EQ(r.params, QStringList({"id", "other"}));
}

TEST(SqlDialect, ParsesDefinitions)
{
    TranslatedSql r = translateSql("alter table \"chl.dbf\" add DRIVER_SAY BLOB(1, 5000)", columnsOf);
    ASSERT_EQ(r.kind, SqlKind::AlterTableAdd);
    // ddlTable keeps the file name as written, .dbf included, with only the quotes removed.
    EXPECT_EQ(r.ddlTable, "chl.dbf");
    ASSERT_EQ(r.columns.size(), 1u);
    EXPECT_EQ(r.columns[0].name, "DRIVER_SAY");
    EXPECT_EQ(r.columns[0].type, 'M');

    struct Column {
        const char* text;
        char type;
        int width;
        int decimals;
    };
    // BLOB without a size gets width 10, BOOLEAN width 1, and a numeric without decimals 0
    // decimals; type words are read in any case.
    const Column columns[] = {
        {"NR char(2)", 'C', 2, 0},        {"ITEM11 NUMERIC(8)", 'N', 8, 0}, {"D1_UHTV NUMERIC(10, 2)", 'N', 10, 2},
        {"POCET_N BOOLEAN", 'L', 1, 0},   {"TEXT BLOB", 'M', 10, 0},        {"CHL_ID numeric(8)", 'N', 8, 0},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.text);
        r = translateSql(QStringLiteral("alter table \"x.dbf\" add ") + c.text, columnsOf);
        ASSERT_EQ(r.columns.size(), 1u);
        EXPECT_EQ(r.columns[0].type, c.type);
        EXPECT_EQ(r.columns[0].width, c.width);
        EXPECT_EQ(r.columns[0].decimals, c.decimals);
    }

    r = translateSql("create table \"nl_archiv.dbf\" (ID char(20), ODESILATEL NUMERIC(8),NAKLADKA NUMERIC(8), "
                     "D1_UHN NUMERIC(10, 2), DOKLADY1 BLOB, PODLIMIT NUMERIC(10))",
                     columnsOf);
    ASSERT_EQ(r.kind, SqlKind::CreateTable);
    EXPECT_EQ(r.ddlTable, "nl_archiv.dbf");
    ASSERT_EQ(r.columns.size(), 6u);
    EXPECT_EQ(r.columns[3].name, "D1_UHN");
    // Columns keep their declaration order: index 3 is D1_UHN, and index 5 is PODLIMIT with width
    // 10.
    EXPECT_EQ(r.columns[5].width, 10);

    r = translateSql("create index ID on \"nl_archiv.dbf\" (ID)", columnsOf);
    ASSERT_EQ(r.kind, SqlKind::CreateIndex);
    EXPECT_EQ(r.indexName, "ID");
    EXPECT_EQ(r.ddlTable, "nl_archiv.dbf");
    EXPECT_EQ(r.indexColumns, QStringList{"ID"});
}

TEST(SqlDialect, RefusesWhatItCannotRead)
{
    // Each input must raise SqlError: empty text, an unknown statement, an unclosed string, an
    // unknown type, a zero width, an index without a name, and a from without a table.
    for (const char* text : {"", "grant all", "select * from nl where ID='open", "alter table x add Y money",
                             "alter table x add Y char(0)", "create index on x (ID)", "select * from"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(translateSql(text, columnsOf), SqlError);
    }
}

TEST(SqlDialect, TableKeys)
{
    EXPECT_EQ(sqlTableKey("NL_POL.DBF"), "nl_pol");
    EXPECT_EQ(sqlTableKey("nl_pol"), "nl_pol");
    // A Windows folder path and an extension in any case are stripped, and the rest is lowercased.
    EXPECT_EQ(sqlTableKey("C:\\data\\adr.DBf"), "adr");
}
