/*
 * Checks the helpers behind the suggestion query. boundSuggestionSql rewrites '%s' placeholders as
 * a :pattern parameter, and suggestionPattern builds the like pattern from typed text.
 * runSuggestionQuery opens a query with that pattern, and collectSuggestions reads the open result
 * into merged entries. The database tests use a NameTable folder as the query's database, as the
 * edit tests do.
 */
#include "controls/suggestionquery.h"
#include "dbfixture.h"
#include "platform/db/tquery.h"
#include "qtprint.h"

#include <gtest/gtest.h>

using namespace controls;

TEST(SuggestionQuery, PlaceholdersBecomeTheBoundParameter)
{
    // Each pair maps a format to its expected bound SQL. A quoted or bare %s, and "%0:s", become
    // :pattern. Text before %s inside the same quotes becomes a || concatenation, doubled quotes
    // elsewhere are untouched, and %% becomes a single %.
    const std::pair<const char*, const char*> cases[] = {
        {"select A from \"t.dbf\" where A like '%s'", "select A from \"t.dbf\" where A like :pattern"},
        {"where A like \"%0:s\" or B like '%s'", "where A like :pattern or B like :pattern"},
        {"where A like '%%%s'", "where A like ('%' || :pattern)"},
        {"where A like 'x''%s' and B = 'it''s'", "where A like ('x''' || :pattern) and B = 'it''s'"},
        {"where A like %s", "where A like :pattern"},
        {"select 100 %% 7, '5%%'", "select 100 % 7, '5%'"},
    };
    for (auto [format, bound] : cases)
        EXPECT_EQ(boundSuggestionSql(format), bound) << format;
    // The pattern appends % after the typed text and leaves the quote and the backslash as they
    // are.
    EXPECT_EQ(suggestionPattern("O'B\\"), "O'B\\%");
}

TEST(SuggestionQuery, QuotesInTheTypedTextAreJustCharacters)
{
    controltest::NameTable data{{"O'Brien", "Oberon", "O'Brady"}};
    platform::TQuery query;
    query.SetDatabaseName(data.folder());
    // "O'B" matches O'Brien and O'Brady but not Oberon, and the order by puts O'Brady on the
    // current record.
    runSuggestionQuery(query, "select NAZEV from adresy where NAZEV like '%s' order by NAZEV", "O'B");
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.FieldByName("NAZEV")->AsString(), "O'Brady");
    // A query naming a missing column throws instead of returning an empty result.
    EXPECT_THROW(runSuggestionQuery(query, "select NOSUCH from adresy where NAZEV like '%s'", "x"), std::exception);
}

TEST(SuggestionQuery, EntriesSkipEmptyLeadersAndMergeRuns)
{
    // Two empty names lead. Then come a run of two Alfa rows sharing INFO x, a Beta, and a lone
    // Alfa with INFO y.
    controltest::NameTable data{{"", "", "Alfa", "Alfa", "Beta", "Alfa"}, {"", "", "x", "x", "z", "y"}};
    platform::TQuery query;
    query.SetDatabaseName(data.folder());
    query.SetSQL("select ID, NAZEV, INFO from adresy");
    query.Open();
    // Empty value and additional field names select plain mode. The first entry takes the ID of
    // the first non-empty row, which is 3.
    const std::optional<Suggestions> plain = collectSuggestions(query, "NAZEV", {}, {});
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->entries.size(), 3u);
    EXPECT_EQ(plain->entries[0].entry, "Alfa");
    EXPECT_EQ(plain->entries[0].id, 3);
    EXPECT_EQ(plain->entries[1].entry, "Beta");
    EXPECT_FALSE(plain->valueMode);

    query.First();
    // With both value and additional fields set to INFO, entry text joins INFO and the name with
    // '=', as "y=Alfa" shows.
    const std::optional<Suggestions> keyed = collectSuggestions(query, "NAZEV", "INFO", "INFO");
    ASSERT_TRUE(keyed);
    EXPECT_TRUE(keyed->valueMode);
    EXPECT_TRUE(keyed->hasAdditional);
    ASSERT_EQ(keyed->entries.size(), 3u);
    EXPECT_EQ(keyed->entries[2].entry, "y=Alfa");

    // A result holding only empty names yields no Suggestions at all rather than an empty entry
    // list.
    query.SetSQL("select NAZEV from adresy where NAZEV = ''");
    query.Open();
    EXPECT_FALSE(collectSuggestions(query, "NAZEV", {}, {}));
}
