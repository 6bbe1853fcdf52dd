/*
 * These tests check the chemical-law helpers. They cover the hazard symbols implied by a phrase
 * string, the picture, file, caption and hint key of each symbol, the note marks written as
 * "(~*~)" inside hazard statements, and the phrase and note texts read from the sample lookup and
 * LANG tables. Table-based checks set the index on the sample table before the first lookup.
 */
#include "mainwindow/chemlaw.h"

#include "tests/support/sampledb.h"
#include "tests/support/testutil.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mainwindow;

TEST(ChemLaw, SymbolsImpliedByThePhrases)
{
    struct Case {
        const char* phrases;
        // Four symbol slots, padded with empty strings. Phrases are split by '-', and '/' joins
        // combined phrases.
        std::array<QString, 4> symbols;
    } cases[] = {
        {"26-27-28", {"T+", "", "", ""}},
        {"26-27-28-36", {"T+", "", "", ""}},
        {"2-11", {"E", "", "", ""}},
        {"4", {"O", "", "", ""}},
        {"11-36-66-67", {"F", "Xi", "", ""}},
        {"10-23-34-50", {"T", "N", "", ""}},
        {"22-34", {"C", "", "", ""}},
        {"36-22", {"Xi", "Xn", "", ""}},
        {"12-50/53-36/37/38", {"F+", "N", "Xi", ""}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrases);
        EXPECT_EQ(PhraseSymbols(c.phrases), c.symbols);
    }
    // PhraseSymbol takes one phrase between '+' signs; "+5+" gives a null string.
    EXPECT_EQ(PhraseSymbol("+4+"), "O");
    EXPECT_EQ(PhraseSymbol("+5+"), QString());
}

TEST(ChemLaw, SymbolPicturesAndTexts)
{
    struct Case {
        const char* symbol;
        int yearIndex;
        TChemPicture picture;
        const char* file;
    };
    // Year index 3 gives the 2009 pictures for Xn, F+, Xi and T. Lower or higher indexes give the
    // older ones. The digit symbols "2" and "0" set the third flag and share ZWGK. "-" and "" give
    // no picture at all.
    const Case cases[] = {
        {"Xn", 3, {"ZXn2009", true, false}, "xn2009.gif"},
        {"Xn", 4, {"ZX", false, false}, "zx.gif"},
        {"F+", 3, {"ZFi2009", true, false}, "fi2009.gif"},
        {"F+", 2, {"ZF", false, false}, "zf.gif"},
        {"Xi", 3, {"ZXi2009", true, false}, "xi2009.gif"},
        {"T", 3, {"ZT2009", true, false}, "t2009.gif"},
        {"E", 4, {"ZE", false, false}, "ze.gif"},
        {"O", 4, {"ZO", false, false}, "zo.gif"},
        {"C", 4, {"ZC", false, false}, "zc.gif"},
        {"N", 4, {"ZN", false, false}, "zn.gif"},
        {"2", 3, {"ZWGK", false, true}, "z77.gif"},
        {"0", 4, {"ZWGK", false, true}, "z77.gif"},
        {"-", 3, {}, ""},
        {"", 3, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + std::to_string(c.yearIndex));
        EXPECT_EQ(ChemSymbolPicture(c.symbol, c.yearIndex), c.picture);
        EXPECT_EQ(ChemPictureFile(c.picture), c.file);
        // Every picture a symbol names is one the installation brings.
        if (*c.file)
            EXPECT_TRUE(QFileInfo::exists(testutil::sourcePath(QString("data/images/") + c.file)));
    }
    EXPECT_EQ(ChemSymbolCaptionKey("T+"), "SChemTPlusLabel");
    EXPECT_EQ(ChemSymbolHintKey("Xn"), "SChemXn");
    EXPECT_EQ(ChemSymbolHintKey("Q"), QString());
    EXPECT_EQ(DistancePictureSuffix(3), QString());
    EXPECT_EQ(DistancePictureSuffix(2), "_de");
}

TEST(ChemLaw, StatementNoteMarks)
{
    // The marks "(~*~)" and "(~****~)" are cut out, and so is the trailing " **". The space before
    // the first mark stays, which leaves two spaces after H331.
    EXPECT_EQ(StripNoteMarks("H331 (~*~) H400(~****~) H3 **"), "H331  H400 H3");
    EXPECT_EQ(NoteMarksToStars("Acute Tox. 3(~**~)"), "Acute Tox. 3 **");
    // Only the space in front of a mark is dropped; the mark itself stays.
    EXPECT_EQ(JoinNoteMarks("H331 (~*~) H400"), "H331(~*~) H400");
    // Entries are separated by CRLF or a backslash, each written as class;statement.
    const QString classes = "Flam. Gas 2;H221\r\nAcute Tox. 3 (~*~);H331 (~**~)\\Aquatic Acute 1;H400";
    // The statement matches even with its own mark "(~**~)", and the class comes back with its
    // mark.
    EXPECT_EQ(ClassOfStatement("H331", classes), "Acute Tox. 3 (~*~)");
    EXPECT_EQ(ClassOfStatement("H400", classes), "Aquatic Acute 1");
    EXPECT_EQ(ClassOfStatement("H999", classes), QString());

    auto lang = testutil::openSampleTable("LANG.dbf");
    lang->SetIndexName("NAME");
    // Each mark in the class brings its note from LANG, here one and three stars, joined by a
    // blank line. A class with no mark gives a null string.
    EXPECT_EQ(StatementNotes(*lang, "Acute Tox. 3 (~*~)(~***~)", "EN"),
              "* Minimum classification.\r\n\r\n*** The reproductive toxicity statement cannot be differentiated by "
              "effect.");
    EXPECT_EQ(StatementNotes(*lang, "Acute Tox. 3", "EN"), QString());
}

TEST(ChemLaw, PhraseHintsFromTheLookupTable)
{
    auto lookup = testutil::openSampleTable("lookup.dbf");
    lookup->SetIndexName("NAME");
    // Each known phrase becomes "text (number)", joined by CRLF. The unknown 999 is dropped.
    EXPECT_EQ(PhraseHint(*lookup, "2009", "10-11-999", "R", "EN"), "Flammable (10)\r\nHighly flammable (11)");
    EXPECT_EQ(PhraseHint(*lookup, "2009", "", "R", "EN"), QString());
}
