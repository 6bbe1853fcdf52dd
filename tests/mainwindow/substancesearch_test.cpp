/*
 * Tests the substance search over the sample ADR and synonym tables. Entry-code packing,
 * result-line formatting and mode correction are tested first as plain functions. A fixture then
 * opens the tables filtered to one year, wraps them in TSubstanceSearch, and runs number, name and
 * synonym searches plus exact moves by key and by message substance. Each search case first moves
 * to a known key, so the entry shown after a miss can be checked. The fixture also counts scroll
 * notifications, to show that the search runs with them detached and puts them back afterwards.
 */
#include "core/cipher.h"
#include "core/datapassphrase.h"
#include "mainwindow/substancesearch.h"
#include "platform/db/ttable.h"

#include "tests/support/sampledb.h"

#include <gtest/gtest.h>

using namespace mainwindow;

TEST(SubstanceSearch, EntryCodesAndResultTexts)
{
    struct Case {
        const char* cislo;
        const char* nr;
        int code;
    } cases[] = {{"1202", "", 1202000}, {"1202", "1", 1202002}, {"1202", "0", 1202001}, {"0081", "", 81000}};
    for (const Case& c : cases) {
        EXPECT_EQ(EntryCode(c.cislo, c.nr), c.code);
        EXPECT_EQ(DecodeEntryCode(c.code), (TSubstanceKey{c.cislo, c.nr}));
    }
    // Columns are padded to fixed widths and joined by "|": class to three, code to four, group to
    // three. "SR1xx" is cut to "R1xx".
    EXPECT_EQ(ResultEntryText("3", "F1", "II", "1203", "BENZIN"), "  3|  F1| II|1203|BENZIN");
    EXPECT_EQ(ResultEntryText("5.2", "P1", "", "3101", "X"), "5.2|  P1|   |3101|X");
    EXPECT_EQ(ResultEntryText("4.1", "SR1xx", "III", "3221", "Y"), "4.1|R1xx|III|3221|Y");
}

TEST(SubstanceSearch, TheTextCorrectsTheMode)
{
    // Text beginning with four digits switches a name mode to number search. Text holding a
    // letter, accented ones included, switches number search to name search. Three digits leave
    // either mode unchanged.
    EXPECT_EQ(CorrectSearchMode(TSearchMode::ByName, "1203"), TSearchMode::ByNumber);
    EXPECT_EQ(CorrectSearchMode(TSearchMode::ByNameAndSynonyms, "1203x"), TSearchMode::ByNumber);
    EXPECT_EQ(CorrectSearchMode(TSearchMode::ByNumber, "aceton"), TSearchMode::ByName);
    EXPECT_EQ(CorrectSearchMode(TSearchMode::ByNumber, "Ř"), TSearchMode::ByName);
    EXPECT_EQ(CorrectSearchMode(TSearchMode::ByNumber, "120"), TSearchMode::ByNumber);
    EXPECT_EQ(CorrectSearchMode(TSearchMode::ByName, "120"), TSearchMode::ByName);
    EXPECT_EQ(CorrectSearchMode(TSearchMode::ByNameAndSynonyms, "lučavka"), TSearchMode::ByNameAndSynonyms);
    // Folding uppercases the text and strips the diacritics.
    EXPECT_EQ(FoldForSearch("Lučavka královská"), "LUCAVKA KRALOVSKA");
}

namespace {

class SampleSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key is set and each table gets the index the search walks: CISLO for entries and ID
        // for synonyms. The adr table is filtered to its 2009 rows before the search object is
        // built over the tables.
        m_cipher.InitKey(core::DefaultDataPassPhrase());
        m_adr = testutil::openSampleTable("adr.DBF");
        m_adr->SetIndexName("CISLO");
        m_adr->SetFilter("VERSION=2009");
        m_adr->SetFiltered(true);
        m_adr->First();
        m_synonyms = testutil::openSampleTable("SYNONYM.DBF");
        m_synonyms->SetIndexName("ID");
        m_search = std::make_unique<TSubstanceSearch>(*m_adr, *m_synonyms, m_cipher);
        m_search->setContext("2009", 0, "CZ", "CZ");
        // The counter is installed after setup, so only moves made by the tests are counted.
        m_adr->AfterScroll = [this](platform::TDataSet*) { ++m_scrolls; };
    }

    // Reduces an outcome to its entry codes as strings, so that whole lists compare in one
    // expectation.
    QStringList codes(const TSearchOutcome& outcome) const
    {
        QStringList out;
        for (const TResultEntry& e : outcome.entries)
            out << QString::number(e.code);
        return out;
    }

    core::TCipherManager m_cipher;
    std::unique_ptr<platform::TTable> m_adr;
    std::unique_ptr<platform::TTable> m_synonyms;
    std::unique_ptr<TSubstanceSearch> m_search;
    int m_scrolls = 0;
};

}  // namespace

TEST_F(SampleSearch, ByNumberListsTheEntriesOfTheRegimeAndShowsTheFirst)
{
    // In these cases dropDown is set exactly when more than one entry matched. A miss, or a text
    // of only three digits, leaves the cursor on 1090, where each case starts.
    struct Case {
        int regime;
        const char* text;
        bool found;
        QStringList codes;
        bool dropDown;
        const char* shown;
    } cases[] = {
        {0, "1203", true, {"1203000"}, false, "1203"},
        {0, "1202", true, {"1202000", "1202002", "1202003"}, true, "1202"},
        // NR 2 is a road-only entry.
        {1, "1202", true, {"1202000", "1202002"}, true, "1202"},
        {0, "0081", true, {"81000"}, false, "0081"},
        {0, "9999", false, {}, false, "1090"},
        {0, "120", false, {}, false, "1090"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " regime " + std::to_string(c.regime));
        m_search->setContext("2009", c.regime, "CZ", "CZ");
        ASSERT_TRUE(m_search->GotoKey("1090"));
        m_scrolls = 0;
        // The last argument is the code the scan starts from; 1 lies below every code in these
        // cases, so the whole filtered table is scanned.
        const TSearchOutcome outcome = m_search->Search(TSearchMode::ByNumber, c.text, 1);
        EXPECT_EQ(outcome.found, c.found);
        EXPECT_EQ(codes(outcome), c.codes);
        EXPECT_EQ(outcome.dropDown, c.dropDown);
        EXPECT_EQ(m_search->CurrentKey(), c.shown);
        EXPECT_EQ(m_scrolls, 0) << "the panes are not filled while the search runs";
        EXPECT_TRUE(m_adr->AfterScroll) << "the notification is back";
    }
    // The result text carries the name in the selected language, here English.
    m_search->setContext("2009", 0, "EN", "CZ");
    const TSearchOutcome one = m_search->Search(TSearchMode::ByNumber, "1203", 1);
    EXPECT_EQ(one.entries.value(0).text, "  3|  F1| II|1203|MOTOR SPIRIT or GASOLINE or PETROL");
}

TEST_F(SampleSearch, ByNameFoldsAccentsAndCase)
{
    struct Case {
        TSearchMode mode;
        const char* language;
        const char* text;
        QStringList codes;
        const char* shown;
    } cases[] = {
        {TSearchMode::ByName, "CZ", "lucavka", {"1798000"}, "1798"},
        {TSearchMode::ByName, "CZ", "Lučavka", {"1798000"}, "1798"},
        {TSearchMode::ByName, "CZ", "benzín", {"1203000"}, "1203"},
        {TSearchMode::ByName, "EN", "gas oil", {"1202000", "1202002", "1202003"}, "1202"},
        {TSearchMode::ByName, "EN", "no such name", {}, "0012"},
        // Not a name: only the synonym search finds ammonia by its Czech common name.
        {TSearchMode::ByName, "CZ", "cpavek", {}, "0012"},
        {TSearchMode::ByNameAndSynonyms, "CZ", "čpavek", {"1005000"}, "1005"},
        {TSearchMode::ByNameAndSynonyms, "CZ", "CPAVEK", {"1005000"}, "1005"},
        {TSearchMode::ByNameAndSynonyms, "EN", "dimethyl ketone", {"1090000"}, "1090"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_search->setContext("2009", 0, c.language, "CZ");
        ASSERT_TRUE(m_search->GotoKey("0012"));
        const TSearchOutcome outcome = m_search->Search(c.mode, QString::fromUtf8(c.text), 1);
        EXPECT_EQ(outcome.found, !c.codes.isEmpty());
        EXPECT_EQ(codes(outcome), c.codes);
        EXPECT_EQ(m_search->CurrentKey(), c.shown);
    }
}

TEST_F(SampleSearch, StartCodeAndStopRequest)
{
    m_search->setContext("2009", 0, "EN", "CZ");
    int rows = 0;
    // Returning true from the progress callback asks the search to stop. It does so from the
    // fourth call onward, so at most three entries come back.
    m_search->onProgress = [&](int, int) { return ++rows > 3; };
    EXPECT_TRUE(m_search->Search(TSearchMode::ByName, "A", 1).entries.size() <= 3);
    m_search->onProgress = nullptr;
    // The scan starts at the code given.
    const TSearchOutcome later = m_search->Search(TSearchMode::ByName, "GAS OIL", EntryCode("1202", "1"));
    EXPECT_EQ(codes(later), (QStringList{"1202002", "1202003"}));
}

TEST_F(SampleSearch, ExactMovesOfHistoryBookmarksAndMessages)
{
    // A key is the UN number followed directly by the NR, so "12021" is UN 1202 with NR 1. An
    // empty key, or one with a space, fails and leaves the cursor in place.
    EXPECT_TRUE(m_search->GotoKey("12021"));
    EXPECT_EQ(m_search->CurrentKey(), "12021");
    EXPECT_FALSE(m_search->GotoKey(""));
    EXPECT_EQ(m_search->CurrentKey(), "12021");
    EXPECT_FALSE(m_search->GotoKey("1202 9"));

    struct Case {
        int un;
        int nr;
        bool found;
        const char* shown;
    } cases[] = {{1203, -1, true, "1203"}, {1202, 2, true, "12022"}, {1202, 7, true, "1202"},
                 {81, -1, true, "0081"},   {9999, -1, false, "0081"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.un);
        EXPECT_EQ(m_search->GotoMessageSubstance(c.un, c.nr), c.found);
        EXPECT_EQ(m_search->CurrentKey(), c.shown);
    }
    // The context year and the table filter are switched together before a key of the new year is
    // looked up.
    m_search->setContext("2011", 0, "CZ", "CZ");
    m_adr->SetFilter("VERSION=2011");
    EXPECT_TRUE(m_search->GotoKey("1203"));
}

TEST_F(SampleSearch, AYearWithoutEntriesFindsNothing)
{
    // With no rows for the year, every mode fails, the message move fails and the current key is
    // empty.
    m_adr->SetFilter("VERSION=2004");
    m_search->setContext("2004", 0, "CZ", "CZ");
    for (TSearchMode mode : {TSearchMode::ByNumber, TSearchMode::ByName, TSearchMode::ByNameAndSynonyms}) {
        const TSearchOutcome outcome = m_search->Search(mode, "1203", 1);
        EXPECT_FALSE(outcome.found);
        EXPECT_TRUE(outcome.entries.isEmpty());
    }
    EXPECT_FALSE(m_search->GotoMessageSubstance(1203, -1));
    EXPECT_EQ(m_search->CurrentKey(), QString());
}
