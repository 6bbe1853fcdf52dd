/*
 * Checks the pure helpers behind the substance header pane with table-driven cases. The helpers
 * cover the class-code caption and hint, the code's point size, the hazard number box, the name's
 * font size, which notices show, which agreements an entry lists, packing-group matching and the
 * IMDG remarks column. None of them reads a table. Each takes its inputs as arguments, so every
 * case lists the inputs and the expected result side by side.
 */
#include "mainwindow/substanceheader.h"

#include <gtest/gtest.h>

using namespace mainwindow;

TEST(SubstanceHeader, ClassCodeCaptionAndHint)
{
    // The expander turns the separator token into the word placed between codes and passes every
    // other item unchanged. The line builder stands in for the hint text looked up for each code.
    const auto expand = [](const QString& item) { return item == "{--or--}" ? QStringLiteral("nebo") : item; };
    const auto line = [](const QString& item) { return "<b>" + item + "</b> - text"; };
    struct Case {
        QStringList codes;
        TClassCodeText expected;
    };
    // Empty codes give an empty caption and an empty hint. With a separator, the caption joins
    // codes and word with spaces, while the hint joins the per-code lines and the word with
    // "<br>".
    const Case cases[] = {
        {{}, {"", ""}},
        {{"F1"}, {"F1", "<b>F1</b> - text"}},
        // The word between two codes is itself in the hint, not a line of P3B.DBF.
        {{"1.4S", "{--or--}", "1.4G"}, {"1.4S nebo 1.4G", "<b>1.4S</b> - text<br>nebo<br><b>1.4G</b> - text"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassCodeText(c.codes, expand, line), c.expected) << c.codes.join(' ').toStdString();
}

TEST(SubstanceHeader, ClassCodeFontShrinksPastSixCharacters)
{
    // Captions of up to six characters keep the given size. At seven characters, as in "1.4S G1",
    // the size drops from 14 to 6.
    EXPECT_EQ(ClassCodePointSize("", 14), 14);
    EXPECT_EQ(ClassCodePointSize("1.4S G", 14), 14);
    EXPECT_EQ(ClassCodePointSize("1.4S G1", 14), 6);
}

TEST(SubstanceHeader, HazardNumberBox)
{
    struct Case {
        const char* substanceClass;
        int regime;
        QStringList codes;
        bool prohibited;
        const char* expected;
    };
    // Class 3 shows the given number in each regime tried. Class 1 shows its first code only in
    // regime 1, when there is at least one code and the entry is not prohibited. Regimes 0 and 2,
    // a prohibited entry or an empty code list leave the box empty.
    const Case cases[] = {
        {"3", 0, {"F1"}, false, "33"},
        {"3", 1, {"F1"}, false, "33"},
        {"1", 0, {"1.1D"}, false, ""},
        {"1", 2, {"1.1D"}, false, ""},
        {"1", 1, {"1.1D", "1.4S"}, false, "1.1D"},
        {"1", 1, {"1.1D"}, true, ""},
        {"1", 1, {}, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HazardNumberCaption(c.substanceClass, c.regime, c.codes, "33", c.prohibited), c.expected)
            << c.substanceClass << " regime " << c.regime;
}

TEST(SubstanceHeader, NameFontSize)
{
    struct Case {
        const char* name;
        int width;
        int expected;
    };
    // An empty name gives 12. A short name at width 690 stops at 14. Ten letters give 12 at width
    // 90 and 13 at width 95, where the computed size is cut down rather than rounded.
    const Case cases[] = {
        {"", 690, 12},
        {"ACETON", 690, 14},  // short names would grow without the cap
        {"ABCDEFGHIJ", 90, 12},
        {"ABCDEFGHIJ", 95, 13},  // Trunc(13.3)
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameFontSize(c.name, c.width), c.expected) << c.name << " " << c.width;
}

TEST(SubstanceHeader, Notices)
{
    struct Case {
        TSubstanceFlags flags;
        int regime;
        int language;
        bool newest;
        TSubstanceNotices expected;  // wrong name, prohibited, not subject, add to note
    };
    // The wrong-name notice shows only in regime 0 with language 0. The road and rail deny flags
    // give the prohibited notice in regimes 0 and 1. Regime 2 with road flags shows nothing, and a
    // list that is not the newest adds nothing to the note.
    const Case cases[] = {
        {{.chyba = true}, 0, 0, true, {true, false, false, true}},
        // The corrected name is a Czech road matter.
        {{.chyba = true}, 0, 1, true, {false, false, false, true}},
        {{.chyba = true}, 1, 0, true, {false, false, false, true}},
        {{.adrDeny = true, .ridDeny = true}, 0, 0, true, {false, true, false, false}},
        {{.adrDeny = true, .ridDeny = true}, 1, 0, true, {false, true, false, false}},
        // Rail reads its own flags; the note still follows the road ones.
        {{.adrNo = true}, 1, 0, true, {false, false, false, false}},
        {{.ridNo = true}, 1, 0, true, {false, false, true, true}},
        {{.adrDeny = true, .adrNo = true}, 2, 0, true, {false, false, false, false}},
        // Notes take entries of the newest list only.
        {{}, 0, 0, false, {false, false, false, false}},
    };
    // Cases are indexed so that a failure names its position, since the flag struct has no
    // printer.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(SubstanceNotices(c.flags, c.regime, c.language, c.newest), c.expected) << "case " << i;
    }
}

TEST(SubstanceHeader, AgreementsOfTheEntryInTheLanguage)
{
    // Each row pairs a language with an agreement id. Rows with an empty language are offered in
    // every language, and a row is kept only when the predicate accepts its id. For language "1"
    // with M223 and M224 not both signed, that leaves M221 and M222.
    const QList<TAgreementRow> rows{{"", "M221"}, {"1", "M222"}, {"2", "M223"}, {"", "M224"}};
    const auto signedIn = [](const QStringList& ids) {
        return [ids](const QString& id) { return ids.contains(id); };
    };
    EXPECT_EQ(TakeAgreements(rows, "", signedIn({"M221", "M222", "M223", "M224"})), QStringList({"M221", "M224"}));
    EXPECT_EQ(TakeAgreements(rows, "1", signedIn({"M221", "M222", "M223"})), QStringList({"M221", "M222"}));
    EXPECT_EQ(TakeAgreements(rows, "2", signedIn({})), QStringList());

    QList<TAgreementRow> many;
    for (int i = 0; i < 25; ++i)
        many.append({"", QString::number(i)});
    // Twenty-five accepted rows yield twenty, so the result is capped at 20 entries.
    EXPECT_EQ(TakeAgreements(many, "", [](const QString&) { return true; }).size(), 20);
}

TEST(SubstanceHeader, AssignmentListGroups)
{
    struct Case {
        const char* obalSkup;
        const char* group;
        bool expected;
    };
    // Groups are separated by "/", and spaces around a part are ignored. A group matches wherever
    // it stands in the list, but "X/Y/Z/III" does not match III.
    const Case cases[] = {
        {"II", "II", true},         {"II/III", "III", true}, {"I/II/III", "III", true},
        {"I/II/III/II", "I", true}, {"X/Y/Z/III", "III", false}, {"II", "III", false},
        {"II / III", "III", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssignmentListHasGroup(c.obalSkup, c.group), c.expected) << c.obalSkup << " " << c.group;
}

TEST(SubstanceHeader, ImdgRemarksColumn)
{
    EXPECT_EQ(ImdgRemarksColumn("EN"), "P17_EN");
    EXPECT_EQ(ImdgRemarksColumn("CZ"), "P17_CZ");
    // Codes other than EN read the Czech column, as SK shows.
    EXPECT_EQ(ImdgRemarksColumn("SK"), "P17_CZ");
}
