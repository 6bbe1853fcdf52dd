/*
 * Tests the language-text lookups against one shared LANG.dbf: LangText for a single section and
 * key, ExpandLangTags for {--KEY--} placeholders inside a text, and ExpandLangTagsEx with an
 * optional resolver asked before the table. The rows cover a duplicate key, an empty column,
 * literal line-break escapes, nesting, and texts that refer to themselves or to each other.
 */
#include "core/langtext.h"
#include "langfixture.h"

#include <gtest/gtest.h>

using namespace core;
using langfixture::LangTable;

namespace {

LangTable& texts()
{
    // Built on the first call and kept for the whole run, so every test reads the same table. The
    // SLines texts hold a backslash-r-backslash-n pair as plain characters, not a real line break.
    static LangTable table({
        {"main", "STitle", "Velmar", "Velmar"},
        {"main", "SFirstAid", "První pomoc", "First aid"},
        {"main", "SLines", "řádek\\r\\nřádek", "line\\r\\nline"},
        {"main", "SEmptyEn", "jen česky", ""},
        {"main", "SNested", "<b>{--SFirstAid--}</b>", "<b>{--SFirstAid--}</b>"},
        {"main", "SSelf", "x{--SSelf--}", "x{--SSelf--}"},
        {"main", "SLoopA", "{--SLoopB--}", "{--SLoopB--}"},
        {"main", "SLoopB", "{--SLoopA--}", "{--SLoopA--}"},
        {"main", "SDup", "první", "first"},
        {"main", "SDup", "druhý", "second"},
        {"search", "STitle", "Hledání", "Search"},
        {"tableP08", "SRecord", "Záznam", "Record"},
        {"ppb", "SPPRecord1", "z tabulky", "from the table"},
        {"ppb", "SFirstAid", "Pomoc", "Aid"},
    });
    return table;
}

// Answers only the two keys named, wrapping them in angle brackets; any other key gets an empty
// string, which leaves that key to the table. As the ppb test shows, {--SPPRecord1--} reaches it
// as PPRecord1, without the leading S.
QString recordResolver(const QString& key)
{
    return key == QStringLiteral("PPRecord1") || key == QStringLiteral("BDARecord1") ? QStringLiteral("<") + key + u'>'
                                                                                    : QString();
}

}  // namespace

TEST(LangText, ExactSectionAndKey)
{
    auto& t = texts().table();
    struct Case {
        const char* key;
        const char* section;
        const char* column;
        QString lineBreak;
        QString expected;
    };
    const Case cases[] = {
        {"STitle", "main", "EN", {}, QStringLiteral("Velmar")},
        {"STitle", "search", "CZ", {}, QStringLiteral("Hledání")},
        {"SFirstAid", "search", "EN", {}, QString()},  // only in another section
        {"SFirstAi", "main", "EN", {}, QString()},     // the nearest row is not the key
        {"stitle", "main", "EN", {}, QString()},       // keys compare case-sensitively
        {"SEmptyEn", "main", "EN", {}, QString()},
        {"SLines", "main", "EN", QStringLiteral("<br>"), QStringLiteral("line<br>line")},
        {"SLines", "main", "CZ", {}, QStringLiteral("řádekřádek")},
        {"SDup", "main", "EN", {}, QStringLiteral("first")},  // of a duplicate pair the first row wins
        {"SZZZ", "zzz", "EN", {}, QString()},                 // beyond the last row
    };
    // A lookup must match section and key exactly. The stored backslash-r-backslash-n pair is
    // replaced by the given line break, or dropped when none is given, as the two SLines cases
    // show.
    for (const auto& c : cases)
        EXPECT_EQ(LangText(t, QString::fromLatin1(c.key), QString::fromLatin1(c.section), QString::fromLatin1(c.column),
                           c.lineBreak),
                  c.expected)
            << c.key << " " << c.section;
    // A language column the table lacks throws rather than giving empty text.
    EXPECT_ANY_THROW(LangText(t, QStringLiteral("STitle"), QStringLiteral("main"), QStringLiteral("HU")));
}

TEST(ExpandLangTags, ReplacesEveryPlaceholder)
{
    auto& t = texts().table();
    EXPECT_EQ(ExpandLangTags(t, QStringLiteral("a {--SFirstAid--} b {--SMissing--} c"), QStringLiteral("main"),
                             QStringLiteral("EN")),
              QStringLiteral("a First aid b  c"));
    EXPECT_EQ(ExpandLangTags(t, QStringLiteral("[{--SNested--}]"), QStringLiteral("main"), QStringLiteral("CZ")),
              QStringLiteral("[<b>První pomoc</b>]"));
    // Section P08 finds the row stored under tableP08, as the expected Record shows.
    EXPECT_EQ(ExpandLangTags(t, QStringLiteral("{--SRecord--}"), QStringLiteral("P08"), QStringLiteral("EN")),
              QStringLiteral("Record"));
    // An opening marker with no closing one is left as written.
    EXPECT_EQ(ExpandLangTags(t, QStringLiteral("{--SFirstAid--} {--SRecord"), QStringLiteral("main"),
                             QStringLiteral("EN")),
              QStringLiteral("First aid {--SRecord"));
}

TEST(ExpandLangTags, TextsThatHoldThemselvesEnd)
{
    auto& t = texts().table();
    // The test checks only that no marker remains and that the text ends in x!, not how many times
    // the text repeated.
    const QString grown = ExpandLangTags(t, QStringLiteral("{--SSelf--}!"), QStringLiteral("main"), QStringLiteral("EN"));
    EXPECT_FALSE(grown.contains(QStringLiteral("{--")));
    EXPECT_TRUE(grown.endsWith(QStringLiteral("x!")));
    EXPECT_EQ(ExpandLangTags(t, QStringLiteral("<{--SLoopA--}>"), QStringLiteral("main"), QStringLiteral("EN")),
              QStringLiteral("<>"));
}

TEST(ExpandLangTagsEx, OffersProvisionKeysToTheResolver)
{
    auto& t = texts().table();
    const QString page = QStringLiteral("{--SPPRecord1--}|{--SBDARecord1--}|{--SFirstAid--}");
    EXPECT_EQ(ExpandLangTagsEx(t, page, QStringLiteral("ppb"), QStringLiteral("EN"), recordResolver),
              QStringLiteral("<PPRecord1>|<BDARecord1>|Aid"));
    // Without a resolver, the table answers SPPRecord1, and SBDARecord1, which has no row, becomes
    // empty.
    EXPECT_EQ(ExpandLangTagsEx(t, page, QStringLiteral("ppb"), QStringLiteral("EN")),
              QStringLiteral("from the table||Aid"));
    // An empty answer leaves the key to the table.
    EXPECT_EQ(ExpandLangTagsEx(t, QStringLiteral("{--SPPRecord1--}"), QStringLiteral("ppb"), QStringLiteral("CZ"),
                               [](const QString&) { return QString(); }),
              QStringLiteral("z tabulky"));
}
