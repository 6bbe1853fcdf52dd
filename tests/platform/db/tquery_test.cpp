/*
 * Runs TQuery against a fresh temporary folder of dBASE tables and checks the rows, counts and
 * errors it gives. SetUp writes the tables with the fixture and points the one shared m_query at
 * the folder. rows() and exec() are the two ways the tests drive it, and each sets SQL and
 * parameters anew before running, so calls can be mixed in any order. The tests cover select
 * forms, parameters against quoting tricks, statements whose effects TTable cursors must see,
 * table definitions, a live result set that posts back, and statements that must leave a table
 * untouched when they fail.
 */
#include "tests/support/dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/sqldialect.h"
#include "platform/db/tquery.h"
#include "platform/db/ttable.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class QueryTest : public ::testing::Test {
protected:
    // The SQL below names these files in several spellings (nl.dbf, "nl.dbf", NL_POL, adr), so the
    // tests expect table lookup to ignore case and an omitted extension.
    void SetUp() override
    {
        const QString d = m_dir.path();
        dbfixture::makeAdr(d);
        // NL has two marked rows and one unmarked row with DOPRAVCE1 0, and one ID holds an
        // apostrophe that the quoting and parameter tests look for.
        dbfixture::makeTable(d, "NL.dbf",
                             {dbfField("ID", DbfFieldType::Character, 20), dbfField("DOPRAVCE1", DbfFieldType::Numeric, 8),
                              dbfField("MARK", DbfFieldType::Logical)},
                             {{"ID", "ID"}}, {{"N-1", 1, true}, {"N-2", 2, true}, {"O'Brien", 0, false}});
        // The tag expression ID+STR(POL,8,0) is the key that FindKey({"N-1", 2}) searches later.
        // NAZEV is ten bytes wide, which the truncation checks rely on, and TEXT is a memo left
        // null on two rows, so only one row passes TEXT<>''.
        dbfixture::makeTable(d, "NL_POL.dbf",
                             {dbfField("ID", DbfFieldType::Character, 20), dbfField("POL", DbfFieldType::Numeric, 4),
                              dbfField("CISLO", DbfFieldType::Character, 4), dbfField("NR", DbfFieldType::Character, 2),
                              dbfField("NAZEV", DbfFieldType::Character, 10), dbfField("TEXT", DbfFieldType::Memo)},
                             {{"ID", "ID+STR(POL,8,0)"}},
                             {{"N-1", 1, "1203", "", "Benzín", QVariant()},
                              {"N-1", 2, "1202", "1", "Nafta", "poznámka"},
                              {"O'Brien", 1, "1005", "", "Čpavek", QVariant()}},
                             CodePage::Utf8);
        // Two numeric tags. PROT_ID 5 has two rows, which the delete test counts, and VALUE holds
        // accented texts for the sorting and case-folding selects.
        dbfixture::makeTable(d, "prot_values.dbf",
                             {dbfField("ID", DbfFieldType::Numeric, 8), dbfField("PROT_ID", DbfFieldType::Numeric, 8),
                              dbfField("FIELD", DbfFieldType::Character, 20), dbfField("VALUE", DbfFieldType::Character, 30)},
                             {{"ID", "ID"}, {"PROT_ID", "PROT_ID"}},
                             {{1, 5, "CARRIER", "Žlutá doprava"}, {2, 5, "SOD", "123"}, {3, 6, "CARRIER", "Alfa"},
                              {4, 6, "CAR_LICPLATE", "1A2 3456"}, {5, 7, "CARRIER", "čáp s.r.o."}},
                             CodePage::Utf8);  // the reference tables' page: texts pass without conversion
        // The 2009 row repeats a 2011 TRIDA and TYP, so the join gives the expected rows only if
        // it keeps its VERSION condition.
        dbfixture::makeTable(d, "P3B.DBF",
                             {dbfField("VERSION", DbfFieldType::Character, 5), dbfField("TRIDA", DbfFieldType::Character, 10),
                              dbfField("TYP", DbfFieldType::Character, 10), dbfField("PORADI", DbfFieldType::Numeric, 4)},
                             {{"TRIDA", "VERSION+TRIDA+TYP"}},
                             {{"2011", "3", "F1", 2}, {"2011", "2", "2TC", 1}, {"2011", "9", "M6", 3}, {"2009", "3", "F1", 9}},
                             CodePage::Utf8);
        // No tags. The file name holds a hyphen, two columns are named ORDER and GROUP, and the
        // rows are stored opposite to ORDER, so the select must quote the name and really sort.
        dbfixture::makeTable(d, "P200-1.dbf",
                             {dbfField("VERSION", DbfFieldType::Character, 5), dbfField("CISLO", DbfFieldType::Character, 4),
                              dbfField("ORDER", DbfFieldType::Numeric, 4), dbfField("GROUP", DbfFieldType::Character, 5)},
                             {}, {{"2011", "1005", 2, "b"}, {"2011", "1017", 1, "a"}});
        m_query.SetDatabaseName(d);
    }

    // Opens the statement, walks from First to Eof joining each row's cells with '|', and closes
    // again. A blank cell stays as an empty string between bars, so the row with CISLO 1203 and
    // blank NR reads "1203|".
    QStringList rows(const QString& sql, const QVariantHash& params = {})
    {
        m_query.SetSQL(sql);
        m_query.SetParams(params);
        m_query.Open();
        QStringList out;
        for (m_query.First(); !m_query.Eof(); m_query.Next()) {
            QStringList cells;
            for (int f = 0; f < m_query.FieldCount(); ++f)
                cells << m_query.Fields(f)->AsString();
            out << cells.join(u'|');
        }
        // Closing here leaves no cursor of this query on the file, which the exclusive open in a
        // later test depends on.
        m_query.Close();
        return out;
    }

    // Returns what RowsAffected reports after ExecSQL. Any exception from the statement goes
    // straight to the caller, which the failure tests rely on.
    int exec(const QString& sql, const QVariantHash& params = {})
    {
        m_query.SetSQL(sql);
        m_query.SetParams(params);
        m_query.ExecSQL();
        return m_query.RowsAffected();
    }

    // Declared before m_query, so it is destroyed after it and the folder is removed only once the
    // query is gone.
    QTemporaryDir m_dir;
    TQuery m_query;
};

}  // namespace

// Each expected text lists rows joined by " / " and cells by '|', with an empty string for no
// rows. The cases name tables quoted, unquoted and without extension, and compare numeric columns
// with quoted texts such as "5" and '6'. They also cover joins, distinct, grouping with having,
// union ordered by an alias, subqueries, aggregates and memo columns. In the last case the three
// one-row groups follow 3|6 in order of column 1.
TEST_F(QueryTest, TheSelectShapesOfTheSystem)
{
    struct Case {
        const char* sql;
        const char* rows;  // rows joined by " / "
    } cases[] = {
        {"select CISLO, NR from nl_pol.dbf where ID='N-1' order by POL", "1203| / 1202|1"},
        {"select count(*) from \"nl_pol.dbf\" where NR=''", "2"},
        {"select CISLO from NL_POL where NR<>''", "1202"},
        {"select ID from nl.dbf where MARK=true order by ID", "N-1 / N-2"},
        {"select p.\"VALUE\" from prot_values.dbf p where p.PROT_ID=\"5\" and p.FIELD=\"SOD\"", "123"},
        {"select VALUE from prot_values.dbf where PROT_ID='6' and FIELD=\"CARRIER\"", "Alfa"},
        {"select PROT_ID from prot_values.dbf where PROT_ID>5.5 and FIELD='CARRIER'", "6 / 7"},
        {"select P.PORADI, A.CISLO, A.NR, A.P3B, P.TYP from ADR.DBF as A inner join P3B.DBF as P on "
         "P.TRIDA=A.P3A and P.TYP=A.P3B and P.VERSION='2011' where A.P3A='3' and A.VERSION='2011' and "
         "A.P3B<>'' order by P.PORADI, A.CISLO",
         "2|1202||F1|F1 / 2|1202|1|F1|F1 / 2|1202|2|F1|F1 / 2|1203||F1|F1"},
        {"select A.CISLO from ADR.DBF as A where A.HP=true and A.VERSION='2011' order by A.CISLO", "1202 / 3082"},
        {"select VALUE from prot_values.dbf where FIELD='CARRIER' order by VALUE", "Alfa / čáp s.r.o. / Žlutá doprava"},
        {"select upper(VALUE) from prot_values.dbf where lower(VALUE) like 'čáp%'", "ČÁP S.R.O."},
        {"select distinct P3A from adr where VERSION='2011' order by P3A desc", "9 / 3 / 2 / 1"},
        {"select P3A, count(*) from adr group by P3A having count(*) > 1 order by 2 desc, 1", "3|6"},
        {"select FIELD as NAME from prot_values.dbf where PROT_ID=5 union select TYP from P3B.DBF where TRIDA='9' "
         "order by NAME",
         "CARRIER / M6 / SOD"},
        {"select CISLO, ORDER, GROUP from \"P200-1.dbf\" order by ORDER", "1017|1|a / 1005|2|b"},
        {"select max(POL), min(NAZEV) from nl_pol where ID='N-1'", "2|Benzín"},
        {"select ID from nl where ID in (select ID from nl_pol where CISLO='1005')", "O'Brien"},
        {"select * from nl_pol where 1=2", ""},
        {"select TEXT, NAZEV from nl_pol where TEXT<>'' or NAZEV like 'č%'", "poznámka|Nafta / |Čpavek"},
        {"select P3A, count(*) from adr group by P3A order by 2 desc, 1", "3|6 / 1|1 / 2|1 / 9|1"},
    };
    // SCOPED_TRACE puts the statement into any failure message, since all cases share one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(rows(c.sql).join(" / ").toStdString(), c.rows);
    }
}

// Values supplied through parameters are compared as whole texts, so quotes inside them never end
// the literal.
TEST_F(QueryTest, TextsFromUsersGoInAsParameters)
{
    EXPECT_EQ(rows("select POL, NAZEV from nl_pol where ID=:id", {{"id", "O'Brien"}}), QStringList{"1|Čpavek"});
    EXPECT_EQ(rows("select PROT_ID from prot_values.dbf where VALUE=:plate and FIELD='CAR_LICPLATE'",
                   {{"plate", "1A2 3456"}}),
              QStringList{"6"});
    // The always-true text is only a value here: no ID equals it, so there are no rows.
    EXPECT_EQ(rows("select ID from nl where ID=:id", {{"id", "x' or '1'='1"}}), QStringList{});
    // The pattern parameter carries its own % wildcards, and lower() must fold Ž for it to match.
    EXPECT_EQ(rows("select VALUE from prot_values.dbf where lower(VALUE) like :p", {{"p", "%ž%"}}),
              QStringList{"Žlutá doprava"});
    // the suggestion edits' own escaping of a typed text
    EXPECT_EQ(rows("select ID from nl where ID like 'o\\'b%'"), QStringList{"O'Brien"});
    // Same escaping: everything up to the last quote is one pattern, which matches nothing.
    EXPECT_EQ(rows("select ID from nl where ID like '\\' or 1=1 --%'"), QStringList{});
    m_query.SetSQL("select * from nl where ID=:id");
    // Open, not SetSQL, is where the missing value is reported.
    EXPECT_THROW(m_query.Open(), SqlError);  // a parameter without a value
}

TEST_F(QueryTest, StatementsChangeTheFilesThatCursorsSee)
{
    // Opened before any statement runs and kept open throughout, to check that a cursor sees files
    // changed underneath it after Refresh.
    TTable notes;
    notes.SetDatabaseName(m_dir.path());
    notes.SetTableName("nl.dbf");
    notes.SetIndexName("ID");
    notes.Open();

    EXPECT_EQ(exec("update nl.dbf set MARK=false"), 3);
    notes.Refresh();
    EXPECT_FALSE(notes.FieldByName("MARK")->AsBoolean());

    // PROT_ID is numeric, yet the double-quoted "5" matches it. That removes the two rows of
    // protocol 5 and leaves 3 of the 5.
    EXPECT_EQ(exec("delete from prot_values.dbf where PROT_ID=\"5\""), 2);
    EXPECT_EQ(rows("select count(*) from prot_values.dbf"), QStringList{"3"});

    EXPECT_EQ(exec("insert into \"nl.dbf\" (ID, DOPRAVCE1, MARK) values (:id, 7, true)", {{"id", "N-3"}}), 1);
    notes.Refresh();
    // The three rows plus the inserted one.
    EXPECT_EQ(notes.RecordCount(), 4);
    // In ID order N-3 sorts before the ID starting with O, so the new row is second to last.
    notes.Last();
    EXPECT_EQ(notes.FieldByName("ID")->AsString(), "O'Brien");
    notes.Prior();
    EXPECT_EQ(notes.FieldByName("ID")->AsString(), "N-3");
    EXPECT_EQ(notes.FieldByName("DOPRAVCE1")->AsInteger(), 7);

    // One row has CISLO 1203, and the appended text makes NAZEV longer than its width.
    EXPECT_EQ(exec("update nl_pol set NAZEV=NAZEV || ' a další text' where CISLO='1203'"), 1);
    // Worked: "Benzín" is 7 bytes (í takes two) and " a" makes 9. The next space is the 10th byte,
    // and the trailing blank is dropped when the value is read.
    EXPECT_EQ(rows("select NAZEV from nl_pol where CISLO='1203'"), QStringList{"Benzín a"});  // cut to the column (ten bytes of UTF-8)

    // A missing file is an engine error, while bad syntax and a non-select passed to Open are
    // SqlError, as checked below.
    m_query.SetSQL("select * from nosuch.dbf");
    EXPECT_THROW(m_query.Open(), DbfError);
    m_query.SetSQL("select * from nl where");
    EXPECT_THROW(m_query.Open(), SqlError);
    // A failed Open leaves the query closed.
    EXPECT_FALSE(m_query.Active());
    m_query.SetSQL("update nl set MARK=true");
    EXPECT_THROW(m_query.Open(), SqlError);
    // Paths that leave the folder, whether relative, absolute or written with backslashes, are
    // refused with SqlError whatever the statement.
    for (const char* outside : {"select * from \"../nl.dbf\"", "delete from \"/tmp/nl.dbf\"",
                                "create table \"..\\x.dbf\" (ID char(2))"}) {
        SCOPED_TRACE(outside);
        EXPECT_THROW(exec(outside), SqlError);
    }
}

TEST_F(QueryTest, DefinitionsRunOnTheEngine)
{
    // alter table adds columns to files that already hold rows. The checks below read the result
    // straight from the file through DbfTable.
    exec("alter table \"nl_pol.dbf\" add P15A char(10)");
    exec("alter table \"nl.dbf\" add D1_UHTV NUMERIC(10, 2)");
    // BLOB becomes a memo column, and NUMERIC(10, 2) becomes a width of 10 with 2 decimals, as
    // checked below.
    exec("create table \"nl_archiv.dbf\" (ID char(20), DOPRAVCE2 CHAR(10), D1_UHTV NUMERIC(10, 2), DOKLADY1 BLOB)");
    exec("create index ID on \"nl_archiv.dbf\" (ID)");

    auto pol = DbfTable::open(QDir(m_dir.path()).filePath("nl_pol.dbf"));
    const DbfField& p15a = pol->field(pol->fieldIndex(u"P15A"));
    EXPECT_EQ(p15a.type, DbfFieldType::Character);
    EXPECT_EQ(p15a.width, 10);
    // Record numbers start at 1, so record 2 is the second NL_POL row, Nafta, still there after
    // the column was added.
    EXPECT_EQ(pol->value(2, pol->fieldIndex(u"NAZEV")).toString(), "Nafta");  // rows kept
    // Released before any query touches the tables again.
    pol.reset();

    // Opened with an upper-case name although it was created in lower case.
    auto archive = DbfTable::open(QDir(m_dir.path()).filePath("NL_ARCHIV.DBF"));
    ASSERT_EQ(archive->fieldCount(), 4);
    EXPECT_EQ(archive->field(2).width, 10);
    EXPECT_EQ(archive->field(2).decimals, 2);
    EXPECT_EQ(archive->field(3).type, DbfFieldType::Memo);
    ASSERT_NE(archive->findTag(u"ID"), nullptr);
    EXPECT_EQ(archive->findTag(u"ID")->def().expression.toUpper(), "ID");
    archive.reset();

    // The new column is blank on old rows and reads as an empty string.
    EXPECT_EQ(rows("select D1_UHTV from nl where ID='N-1'"), QStringList{""});
    exec("update nl set D1_UHTV=12.5 where ID='N-1'");
    EXPECT_EQ(rows("select D1_UHTV from nl where ID='N-1'"), QStringList{"12.5"});
    // Creating a table over an existing file fails in the engine rather than in the SQL layer.
    EXPECT_THROW(exec("create table \"nl_archiv.dbf\" (ID char(20))"), DbfError);
}

TEST_F(QueryTest, ALiveQueryPostsIntoItsTable)
{
    m_query.SetSQL("select * from nl_pol where ID=:id");
    // The value is set through ParamByName before Open, rather than through SetParams.
    m_query.ParamByName("id").SetAsString("N-1");
    m_query.SetRequestLive(true);
    m_query.Open();
    ASSERT_EQ(m_query.RecordCount(), 2);
    // These are the six declared columns of NL_POL. The record number the live set uses to post
    // back is not counted.
    EXPECT_EQ(m_query.FieldCount(), 6);  // the record number stays hidden
    // Last is the POL 2 row, which FindKey finds below by its key.
    m_query.Last();
    m_query.Edit();
    m_query.FieldByName("TEXT")->SetAsString("ADR zápis");
    m_query.FieldByName("NAZEV")->SetAsString("Motorová nafta");
    m_query.Post();
    // "Motorová nafta" is cut to ten bytes: "Motorová" is 9 bytes with its two-byte á, plus a
    // space that is trimmed on reading.
    EXPECT_EQ(m_query.FieldByName("NAZEV")->AsString(), "Motorová");

    TTable items;
    items.SetDatabaseName(m_dir.path());
    items.SetTableName("NL_POL");
    items.SetIndexName("ID");
    // A separate cursor on the same file shows the posted memo and, later, the delete.
    items.Open();
    // The two values fill the ID and POL parts of the tag's key.
    ASSERT_TRUE(items.FindKey({"N-1", 2}));
    EXPECT_EQ(items.FieldByName("TEXT")->AsString(), "ADR zápis");

    m_query.First();
    // Deletes the POL 1 row from the file itself, not just from the result.
    m_query.Delete();
    EXPECT_EQ(m_query.RecordCount(), 1);
    EXPECT_FALSE(items.FindKey({"N-1", 1}));
    m_query.Close();

    // RequestLive is still true, so the refusal below comes from the grouped shape of the result.
    m_query.SetSQL("select ID, count(*) from nl_pol group by ID");
    m_query.Open();
    EXPECT_THROW(m_query.Edit(), EDatabaseError);  // not a single-table row set
}

TEST_F(QueryTest, QueriesHoldNoFileAndFollowLayoutChanges)
{
    EXPECT_EQ(rows("select ID from nl where ID='N-2'"), QStringList{"N-2"});
    {
        // nothing keeps the file open after the query: a rebuild can take it exclusive
        auto exclusive = DbfTable::open(QDir(m_dir.path()).filePath("nl.dbf"), {true});
        // Both changes happen while the file is held exclusively, and the closing brace releases
        // it.
        exclusive->addField(dbfField("NOTE", DbfFieldType::Character, 8));
        exclusive->addTag({"DOPR", "DOPRAVCE1"});
    }
    // The NOTE column and the DOPR tag added meanwhile are used by the next statements.
    EXPECT_EQ(exec("update nl set NOTE='x' where DOPRAVCE1=2"), 1);
    EXPECT_EQ(rows("select ID, NOTE from nl where DOPRAVCE1=2"), QStringList{"N-2|x"});
    // DOPRAVCE1 is numeric, and the double-quoted "1" compares as that number.
    EXPECT_EQ(rows("select ID from nl where DOPRAVCE1=\"1\""), QStringList{"N-1"});
}

// A statement that fails on a later row leaves the rows before it as they were.
TEST_F(QueryTest, AFailingStatementChangesNoRow)
{
    // Snapshot in ID order, compared after each failed statement.
    const QStringList before = rows("select ID, DOPRAVCE1, MARK from nl.dbf order by ID");
    // In the delete, the condition is 1 for the other rows and every DOPRAVCE1 is below 10. So
    // each earlier row qualifies before abs of the smallest 64-bit integer overflows on the last
    // one.
    const char* const statements[] = {
        // O'Brien comes last in the file; 123456789012 does not fit NUMERIC(8).
        "update nl.dbf set DOPRAVCE1 = case when ID = 'O''Brien' then 123456789012 else 5 end, MARK = false",
        "insert into nl.dbf (ID, DOPRAVCE1) select ID || 'x', case when ID = 'O''Brien' then 123456789012 else 9 end from nl.dbf",
        "delete from nl.dbf where DOPRAVCE1 < 10 and (case when ID = 'O''Brien' then abs(-9223372036854775807 - 1) else 1 end)",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        // Any exception type counts. What matters is that rows before the failing one keep their
        // values.
        EXPECT_ANY_THROW(exec(sql));
        EXPECT_EQ(rows("select ID, DOPRAVCE1, MARK from nl.dbf order by ID"), before);
    }
    // All three rows change, so the failed statements left the table usable.
    EXPECT_EQ(exec("update nl.dbf set DOPRAVCE1 = 4"), 3);  // and the table takes statements afterwards
}
