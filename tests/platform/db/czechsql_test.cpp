/*
 * Runs SQL in an in-memory SQLite database after registerCzechSql. It checks a Czech-aware upper
 * and lower, and a LIKE that folds case for accented letters while keeping accented and plain
 * letters apart. It also checks the CZECH collation. The fixture opens a fresh database for each
 * test and closes it afterwards.
 */
#include "platform/db/czechsql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace platform;

namespace {

class CzechSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        registerCzechSql(m_db);
    }
    void TearDown() override { sqlite3_close(m_db); }

    // Runs a statement and collects the first column of every row as text; statements that return
    // no rows, such as create and insert, give an empty list.
    QStringList column(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
        QStringList out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
    // The first row's value, or an empty string when no row came back.
    QString value(const char* sql) { return column(sql).value(0); }

    sqlite3* m_db = nullptr;
};

}  // namespace

TEST_F(CzechSql, UpperAndLowerCoverCzechLetters)
{
    EXPECT_EQ(value("select upper('žluťoučký kůň úpěl ďábelské ódy')"), u"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY");
    EXPECT_EQ(value("select lower('ŘEŘICHA ČÁP Ň')"), u"řeřicha čáp ň");
    // upper of null must stay null, which coalesce turns into visible text.
    EXPECT_EQ(value("select coalesce(upper(null), 'null')"), u"null");
}

TEST_F(CzechSql, LikeFoldsCaseOfEveryLetterAndKeepsAccents)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"Čerpací stanice", "čer%", true}, {"ČERPADLO", "%padlo", true},  {"Cerpadlo", "čer%", false},
        {"Novák", "nov_k", true},          {"O'Brien", "o'b%", true},      {"50% off", "50\\%%", true},
        {"50 off", "50\\%%", false},       {"abc", "a%c%", true},          {"", "%", true},
        {"x", "", false},
    };
    // Backslash is the escape, so 50\%% matches a literal percent; an empty pattern fails on
    // non-empty text, and Cerpadlo misses čer% because C and Č stay distinct.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(m_db, "select ?1 like ?2 escape '\\'", -1, &st, nullptr), SQLITE_OK);
        // SQLITE_STATIC suffices because the bound texts are string literals that outlive the
        // statement.
        sqlite3_bind_text(st, 1, c.text, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, c.pattern, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0) != 0, c.match);
        sqlite3_finalize(st);
    }
}

TEST_F(CzechSql, CollationSortsTheCzechWay)
{
    column("create table t(x text)");
    column("insert into t values ('cizí'), ('chata'), ('čaj'), ('hrad'), ('Čáp'), ('dům'), ('řeka'), ('rak'), "
           "('Zebra'), ('šest')");
    // ch after h, č after c, ř after r, š after s; capitals beside their small letters
    EXPECT_EQ(column("select x from t order by x collate CZECH").join(u' '),
              u"cizí čaj Čáp dům hrad chata rak řeka šest Zebra");
}
