/*
 * Tests LinkRegulationText, which turns paragraph numbers, UN numbers and packaging codes in
 * regulation HTML into links or anchors and leaves look-alikes untouched. It also tests
 * AnchorLinksToFiles, which rewrites page-plus-fragment links to per-paragraph files, and two
 * small helpers. The local functions build the expected markup so each case reads as input against
 * output.
 */
#include "core/htmltext.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct LinkCase {
    const char* in;
    const char* out;
};

// Link to the page named after the number, with the number as fragment. ref("5.4.1", "5.4.1.")
// gives a link to 5.4.1.htm#5.4.1 whose text keeps the trailing full stop.
QString ref(const QString& n, const QString& text) { return "<a href=\"" + n + ".htm#" + n + "\">" + text + "</a>"; }
// Anchor markup, expected for a number after "<p>", after "&nbsp;" or after a chapter word.
QString anchor(const QString& n, const QString& text) { return "<a name=\"" + n + "\">" + text + "</a>"; }
// UN-number link whose href is the bare number.
QString un(const QString& n) { return "<a href=\"" + n + "\">" + n + "</a>"; }

}  // namespace

TEST(LinkRegulationText, ParagraphNumbers)
{
    // Numbers in running text or in a cell become links. Dates, numbered items, classes,
    // classification codes, divisions, comments, image paths, existing links and decimal numbers
    // are left as they are.
    const std::vector<std::pair<QString, QString>> cases{
        {"see 5.4.1 and 5.4.1.", "see " + ref("5.4.1", "5.4.1") + " and " + ref("5.4.1", "5.4.1.")},
        {"<p>1.2.3 Text", "<p>" + anchor("1.2.3", "1.2.3") + " Text"},
        {"<td>1.2.3", "<td>" + ref("1.2.3", "1.2.3")},
        {"x&nbsp;7.5.2", "x&nbsp;" + anchor("7.5.2", "7.5.2")},
        {"Kapitola 5.4 x", "Kapitola " + anchor("5.4", "5.4") + " x"},
        {"ADR 1.1.2009", "ADR 1.1.2009"},         // a date
        {"podle č. 5.4", "podle č. 5.4"},          // a numbered item, not a paragraph
        {"třída 6.1 látek", "třída 6.1 látek"},    // a class
        {"klasifikační kód 1.1 a", "klasifikační kód 1.1 a"},
        {"a 1.1D b", "a 1.1D b"},                  // a division with its compatibility group
        {"<!--4.1.4START-->", "<!--4.1.4START-->"},
        {"src=\"/images/1.5.gif", "src=\"/images/1.5.gif"},
        {"href=\"5.4.htm#5.4.1\">5.4.1</a>", "href=\"5.4.htm#5.4.1\">5.4.1</a>"},  // already a link
        {"x 10.5 y", "x 10.5 y"},                   // a decimal number
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LinkRegulationText(in).toStdString(), out.toStdString());
}

TEST(LinkRegulationText, UnNumbers)
{
    // A four-digit number is linked only between accepted delimiters such as spaces or "<br>".
    // After a comma, in parentheses, after ISO or EN, in a date, in a directive number, above 4000
    // or with five digits it stays plain. In "UN 1203,1204" only the first is linked, because the
    // second has no delimiter after it.
    const std::vector<std::pair<QString, QString>> cases{
        {" 1203 ", " " + un("1203") + " "},
        {", 1203 kg", ", 1203 kg"},
        {"ISO 1203,", "ISO 1203,"},
        {"UN 0000 ", "UN " + un("0000") + " "},
        {"x 4001 ", "x 4001 "},                       // above the highest UN number
        {"normy EN 1203 ", "normy EN 1203 "},
        {"1. ledna 2011 ", "1. ledna 2011 "},           // a year in a date
        {"směrnice 1999/45 ", "směrnice 1999/45 "},
        {"(1203) ", "(1203) "},
        {"a 1203<br>", "a " + un("1203") + "<br>"},
        {"UN 1203 1204 1993.", "UN " + un("1203") + " " + un("1204") + " " + un("1993") + "."},
        {"UN 1203,1204", "UN " + un("1203") + ",1204"},  // no delimiter after the last
        {"charset=windows-1250\"", "charset=windows-1250\""},
        {"12030 ", "12030 "},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LinkRegulationText(in).toStdString(), out.toStdString());
}

TEST(LinkRegulationText, PackagingCodes)
{
    // A recognised code gains a space before its link. Unknown codes, codes after a full stop and
    // codes inside attribute values stay plain.
    const std::vector<std::pair<QString, QString>> cases{
        {" 4G ", " " + QString(" <a href=\"4G\">4G</a>") + " "},
        {" 4Q ", " 4Q "},                                           // not a packaging
        {"(1A1)", "( <a href=\"1A1\">1A1</a>)"},
        {">0A1<", "> <a href=\"0A1\">0A1</a><"},
        {"x.4G ", "x.4G "},                                          // after a full stop
        {"class=\"4G\"", "class=\"4G\""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LinkRegulationText(in).toStdString(), out.toStdString());
}

TEST(AnchorLinksToFiles, RewritesPageLinksOnly)
{
    // Quoted, single-quoted and unquoted hrefs are handled alike; the file becomes the fragment
    // plus ".htm". Links without a fragment, or with only a fragment, are kept.
    const std::vector<std::pair<QString, QString>> cases{
        {"href=\"1.1.htm#1.1.3\"", "href=\"1.1.3.htm\""},
        {"href='5.4.htm#5.4.1'>", "href='5.4.1.htm'>"},
        {"href=5.4.1.htm#5.4.1 x", "href=5.4.1.htm x"},
        {"href=\"1.1.htm\"", "href=\"1.1.htm\""},
        {"href=\"#kotva\"", "href=\"#kotva\""},
        {"a href=\"7.5.htm#7.5", "a href=\"7.5.htm"},  // an anchor running to the end of the text
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AnchorLinksToFiles(in).toStdString(), out.toStdString());
    // The two functions compose: a cell number linked by LinkRegulationText ends up pointing at
    // its own paragraph file.
    EXPECT_EQ(AnchorLinksToFiles(LinkRegulationText("<td>5.4.1")), "<td><a href=\"5.4.1.htm\">5.4.1</a>");
}

TEST(HtmlText, BreaksAndRegex)
{
    // The C++ "\\" is a single backslash, so each break is "<br \>"; zero or a negative count
    // gives an empty string.
    EXPECT_EQ(HtmlBreaks(2), "<br \\><br \\>");
    EXPECT_EQ(HtmlBreaks(0), "");
    EXPECT_EQ(HtmlBreaks(-3), "");
    // The pattern is searched for anywhere in the text, not matched against all of it.
    EXPECT_TRUE(MatchesRegex("ADR 1.1.2009", "\\d{1,2}\\.\\d{1,2}\\.\\d{4}"));
    EXPECT_FALSE(MatchesRegex("5.4.1", "\\d{1,2}\\.\\d{1,2}\\.\\d{4}"));
    // An invalid pattern yields false rather than an exception.
    EXPECT_FALSE(MatchesRegex("x", "(unclosed"));
}
