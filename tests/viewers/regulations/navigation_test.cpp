// Where a paragraph lives and what the command line asks for.
#include "core/strutil.h"
#include "viewers/regulations/commandline.h"
#include "viewers/regulations/paragraphpage.h"

#include <gtest/gtest.h>

using namespace regulations;

TEST(ParagraphPageTest, SplitChaptersAndTwoDigitSectionsHaveTheirOwnPages)
{
    const struct {
        const char* paragraph;
        const char* page;
    } cases[] = {
        {"7.5.2.1", "7.5"}, {"1.10.3.2", "1.10"}, {"6.12", "6.12"}, {"2.2.1.2", "2.2.1"}, {"2.2.62.1", "2.2.62"},
        {"4.1.4.1", "4.1.4"}, {"2.2", "2.2"},     {"1.1.3.6X", "1.1"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParagraphPage(QString::fromLatin1(c.paragraph)), QString::fromLatin1(c.page)) << c.paragraph;
}

TEST(ViewerCommandLineTest, EachParameterIsOptional)
{
    using Line = TViewerCommandLine;
    const struct {
        QStringList arguments;
        Line expected;
    } cases[] = {
        {{}, Line{}},
        {{"7.5.2.1"}, Line{"7.5.2.1", {}, {}, {}, {}}},
        {{"1.1.3.6X", "EN"}, Line{"1.1.3.6X", "EN", {}, {}, {}}},
        // Year and letter: RID; a year without a letter keeps the regime; an unknown year is the newest.
        {{"7.5", "CZ", "2009R"}, Line{"7.5", "CZ", 3, 1, {}}},
        {{"7.5", "CZ", "2011"}, Line{"7.5", "CZ", 4, {}, {}}},
        {{"7.5", "CZ", "2003N"}, Line{"7.5", "CZ", 4, 2, {}}},
        {{"7.5", "CZ", "2005X"}, Line{"7.5", "CZ", 1, {}, {}}},
        {{"5.4.1", "DE", "2011", "-1", "auto"}, Line{"5.4.1", "DE", 4, {}, -1}},
        {{"5.4.1", "DE", "2007", "12", "auto"}, Line{"5.4.1", "DE", 2, {}, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseViewerCommandLine(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
    // A contents item beyond any number is refused, not cut.
    EXPECT_THROW(ParseViewerCommandLine({"7.5", "CZ", "2011", "99999999999"}), core::EConvertError);
}
