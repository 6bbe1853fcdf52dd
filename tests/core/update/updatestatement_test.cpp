/*
 * Exercises ParseUpdateStatement, which reads one SQL UPDATE, INSERT or DELETE on the adr table
 * into a TUpdateStatement: its kind, the substance key and the column/value pairs. Accepted shapes
 * are checked part by part. Every other input must throw TUpdateError with the language key
 * SUpdateBadStatement.
 */
#include "core/update/updateerror.h"
#include "core/update/updatestatement.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

using Kind = TUpdateStatement::Kind;

TSqlValue text(const QString& t)
{
    return {TSqlValue::Type::Text, t};
}

}  // namespace

TEST(UpdateStatementTest, TheThreeShapesAreReadIntoTheirParts)
{
    const TUpdateStatement update = ParseUpdateStatement(
        "update Adr.DBF set CZ = 'BENZÍN ''SPECIÁL''', P3A='3', HP = TRUE, WGK = NULL "
        "where CISLO='1203' and NR='A' and VERSION='2011';");
    EXPECT_EQ(update.kind, Kind::Update);
    // The WHERE clause lists CISLO, NR, VERSION, but the key compares as VERSION, CISLO, NR, so
    // the parts are placed by column name, not by position.
    EXPECT_EQ(update.key, (TSubstanceKey{"2011", "1203", "A"}));
    ASSERT_EQ(update.values.size(), 4);
    // Doubled quotes inside a literal collapse to one, so 'BENZÍN ''SPECIÁL''' reads as BENZÍN
    // 'SPECIÁL'. The mixed-case table name Adr.DBF and the single trailing semicolon are accepted.
    EXPECT_EQ(update.values[0], std::make_pair(QString("CZ"), text("BENZÍN 'SPECIÁL'")));
    // An unquoted TRUE becomes a Boolean whose text is "T", and NULL gets the Null type.
    EXPECT_EQ(update.values[2].second, (TSqlValue{TSqlValue::Type::Boolean, "T"}));
    EXPECT_EQ(update.values[3].second.type, TSqlValue::Type::Null);

    const TUpdateStatement insert =
        ParseUpdateStatement("INSERT INTO adr (VERSION, CISLO, NR, EN, P4) VALUES ('2011', '3082', '', 'NEW', 2.5)");
    EXPECT_EQ(insert.kind, Kind::Insert);
    EXPECT_EQ(insert.key, (TSubstanceKey{"2011", "3082", ""}));
    EXPECT_EQ(insert.values.size(), 5);
    EXPECT_EQ(insert.values[4].second, (TSqlValue{TSqlValue::Type::Number, "2.5"}));

    const TUpdateStatement remove = ParseUpdateStatement("DELETE FROM adr WHERE VERSION='2009' AND CISLO='0012' AND NR='AB'");
    EXPECT_EQ(remove.kind, Kind::Delete);
    EXPECT_EQ(remove.key, (TSubstanceKey{"2009", "0012", "AB"}));
    // A DELETE names only its key and carries no values.
    EXPECT_TRUE(remove.values.isEmpty());
}

TEST(UpdateStatementTest, NrTakesEveryFormTheKeyHas)
{
    // NR may be empty, one character or two, and each must come back exactly.
    for (const QString nr : {"", "A", "AB"}) {
        const auto s = ParseUpdateStatement("UPDATE adr SET EN='X' WHERE VERSION='2011' AND CISLO='1203' AND NR='" + nr + "'");
        EXPECT_EQ(s.key.nr, nr);
    }
}

TEST(UpdateStatementTest, AnythingElseIsRefused)
{
    // Refused shapes: other tables or files, more than one statement or a second semicolon,
    // comments, DDL and SELECT, a WHERE that is not exactly VERSION, CISLO and NR joined by AND,
    // SET on a key column, a column as value, a repeated column, an unclosed quote, INSERT without
    // NR or with mismatched or unquoted key values, double-quoted strings, and empty input.
    const char* refused[] = {
        "UPDATE chem SET CZ='X' WHERE VERSION='2011' AND CISLO='1203' AND NR=''",           // another table
        "UPDATE adr.mdx SET CZ='X' WHERE VERSION='2011' AND CISLO='1203' AND NR=''",
        "UPDATE adr SET CZ='X' WHERE VERSION='2011' AND CISLO='1203' AND NR=''; DELETE FROM adr WHERE VERSION='2011' AND CISLO='1203' AND NR=''",
        "UPDATE adr SET CZ='X' WHERE VERSION='2011' AND CISLO='1203' AND NR='';;",
        "UPDATE adr SET CZ='X' WHERE VERSION='2011' AND CISLO='1203' AND NR='' -- note",  // comments
        "UPDATE adr SET CZ='X' /* note */ WHERE VERSION='2011' AND CISLO='1203' AND NR=''",
        "DROP TABLE adr",                                                                   // DDL
        "ALTER TABLE adr ADD X CHAR(1)",
        "SELECT * FROM adr",
        "UPDATE adr SET CZ='X'",                                                            // every row
        "UPDATE adr SET CZ='X' WHERE VERSION='2011' AND CISLO='1203'",                      // part of the key
        "UPDATE adr SET CZ='X' WHERE VERSION='2011' OR CISLO='1203' AND NR=''",
        "UPDATE adr SET CZ='X' WHERE VERSION='2011' AND CISLO='1203' AND NR='' AND P3A='3'",
        "UPDATE adr SET CZ='X' WHERE VERSION='2011' AND VERSION='2009' AND NR=''",
        "UPDATE adr SET CISLO='9999' WHERE VERSION='2011' AND CISLO='1203' AND NR=''",      // the key itself
        "UPDATE adr SET CZ=EN WHERE VERSION='2011' AND CISLO='1203' AND NR=''",             // a column as value
        "UPDATE adr SET CZ='X', CZ='Y' WHERE VERSION='2011' AND CISLO='1203' AND NR=''",
        "UPDATE adr SET CZ='X WHERE VERSION='2011' AND CISLO='1203' AND NR=''",
        "INSERT INTO adr (VERSION, CISLO, EN) VALUES ('2011', '3082', 'X')",                  // no NR
        "INSERT INTO adr (VERSION, CISLO, NR) VALUES ('2011', '3082')",
        "INSERT INTO adr (VERSION, CISLO, NR) VALUES (2011, '3082', '')",
        "INSERT INTO adr (VERSION, CISLO, NR) SELECT VERSION, CISLO, NR FROM adr",
        "DELETE FROM adr WHERE VERSION='2011' AND CISLO='1203' AND NR=\"\"",
        "",
    };
    // A statement that parses without throwing reaches ADD_FAILURE and is reported as accepted.
    // Exceptions of other types are not caught here.
    for (const char* sql : refused) {
        try {
            ParseUpdateStatement(QString::fromUtf8(sql));
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const TUpdateError& e) {
            EXPECT_EQ(e.LangKey(), "SUpdateBadStatement") << sql;
        }
    }
}
