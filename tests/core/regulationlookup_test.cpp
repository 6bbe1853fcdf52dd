/*
 * Tests the regulation lookups of core against sample tables and against small tables written for
 * each test. Several lookups read the shown year, regime and language from the current run state,
 * which Shown sets for as long as it lives. The rows here put 2009 at year index 3 and 2011 at
 * index 4, regime 1 on versions with an R suffix, and language 0 on CZ and 1 on EN.
 */
#include "core/cipher.h"
#include "core/config.h"
#include "core/datapassphrase.h"
#include "core/regulationlookup.h"
#include "core/runstate.h"
#include "platform/db/ttable.h"

#include "tests/support/dbfixture.h"
#include "tests/support/sampledb.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;
using platform::DbfField;
using platform::DbfFieldType;

namespace {

// A fresh run state showing that year, regime and language while it lives.
struct Shown {
    // state must be declared before scope, because members are built in declaration order and
    // scope is initialised from state. The indices are set afterwards, in the constructor body.
    Shown(int year, int regime, int language = 1) : scope(state)
    {
        state.RegVersionIndex = std::uint8_t(year);
        state.RegulationSetIndex = std::uint8_t(regime);
        state.LanguageIndex = std::uint8_t(language);
    }
    TRunState state;
    TRunStateScope scope;
};

// Opens a sample table and selects the index tag that the lookup will search.
std::unique_ptr<platform::TTable> sample(const QString& file, const QString& tag)
{
    auto table = testutil::openSampleTable(file);
    table->SetIndexName(tag);
    return table;
}

}  // namespace

TEST(RegulationLookup, TankCodeParts)
{
    struct Case {
        const char* code;
        int part;
        const char* raw;
        const char* key;
    } cases[] = {
        {"L4BH", 1, "L", "3L1"},    {"L4BH", 2, "4", "3N2"},      {"L4BH", 3, "B", "3B3"},
        {"L4BH", 4, "H", "3H4"},    {"L4BH", 5, "", "5"},         {"P22BN(M)", 1, "P", "2P1"},
        {"P22BN(M)", 2, "22", "2N2"}, {"P22BN(M)", 3, "B", "2B3"}, {"P22BN(M)", 4, "N", "2N4"},
        {"P22BN(M)", 5, "M", "M5"}, {"LGBF", 2, "G", "3G2"},      {"S2.65AN(+)", 2, "2.65", "3N2"},
        {"S2.65AN(+)", 5, "P", "P5"}, {"CxBN(M)", 2, "x", "2N2"}, {"", 2, "", "2N2"},
    };
    // The raw form gives the part as written, with (+) shown as P. The key form adds a leading
    // digit and the part number. Part 2 gives N for 4, 22, 2.65 and x, but G for LGBF, and an
    // empty code still gives a key.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " part " + std::to_string(c.part));
        EXPECT_EQ(TankCodePart(QString::fromLatin1(c.code), c.part, true), QString::fromLatin1(c.raw));
        EXPECT_EQ(TankCodePart(QString::fromLatin1(c.code), c.part, false), QString::fromLatin1(c.key));
    }
}

TEST(RegulationLookup, TankCodeTextExplainsEveryPartWithThePressureFilledIn)
{
    auto lang = sample("LANG.dbf", "NAME");
    // The text is split on CR LF, L4BH gives five pieces, and the line for part 2 has the pressure
    // 4 filled into its description.
    const QStringList lines = TankCodeText(*lang, "L4BH", "EN").split("\r\n");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("L - ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("4 - minimum calculation pressure")) << lines[1].toStdString();
    EXPECT_TRUE(lines[3].startsWith("H - ")) << lines[3].toStdString();
    EXPECT_TRUE(TankCodeText(*lang, "P22BN(M)", "CZ").endsWith("(M) - článková vozidla a MEGC"));
}

TEST(RegulationLookup, FactorsLimitsAndIndexes)
{
    // Category 1 gives 20 for 0081 and 1017 but 50 for 1203. Category 0 gives -1, and categories 4
    // and 9 give 0.
    EXPECT_EQ(TransportCategoryFactor("0081", 1), 20);
    EXPECT_EQ(TransportCategoryFactor("1017", 1), 20);
    EXPECT_EQ(TransportCategoryFactor("1203", 1), 50);
    EXPECT_EQ(TransportCategoryFactor("1203", 0), -1);
    EXPECT_EQ(TransportCategoryFactor("1203", 2), 3);
    EXPECT_EQ(TransportCategoryFactor("1203", 3), 1);
    EXPECT_EQ(TransportCategoryFactor("1203", 4), 0);
    EXPECT_EQ(TransportCategoryFactor("1203", 9), 0);
    // Only whole numbers between the bars count.
    EXPECT_EQ(TransportCategoryFactor("008", 1), 50);

    // An unknown code gives -1 for both limits, and the index is read case-sensitively, so e5
    // gives 0.
    EXPECT_EQ(ExceptedQuantityLimits("E4"), (TExceptedLimits{1, 500}));
    EXPECT_EQ(ExceptedQuantityLimits("E1"), (TExceptedLimits{30, 1000}));
    EXPECT_EQ(ExceptedQuantityLimits("X9"), (TExceptedLimits{-1, -1}));
    EXPECT_EQ(IndexOfExceptedQuantityCode("E5"), 5);
    EXPECT_EQ(IndexOfExceptedQuantityCode("e5"), 0);

    // Items compare as whole strings, so 6.1 does not match 61, and an empty list matches nothing.
    EXPECT_TRUE(HasCommonItem({"3", "6.1"}, {"8", "6.1"}));
    EXPECT_FALSE(HasCommonItem({"3", "6.1"}, {"6.2", "61"}));
    EXPECT_FALSE(HasCommonItem({}, {"3"}));
}

TEST(RegulationLookup, KeyLookupsOfTheSampleTables)
{
    TCipherManager cipher;
    // The substance table is read through a cipher keyed from the default data passphrase. The
    // year is part of the match, so 2004 and an unknown UN number both give an empty TUNInfo.
    cipher.InitKey(DefaultDataPassPhrase());
    auto adr = testutil::openSampleTable("adr.DBF");
    EXPECT_EQ(GetSubstanceInfo("1203", "2009", "EN", *adr, cipher),
              (TUNInfo{"MOTOR SPIRIT or GASOLINE or PETROL", "3", "F1", "II", "3"}));
    EXPECT_EQ(GetSubstanceInfo("1203", "2004", "EN", *adr, cipher), TUNInfo{});
    EXPECT_EQ(GetSubstanceInfo("9999", "2011", "EN", *adr, cipher), TUNInfo{});

    auto p20 = sample("P20.DBF", "ID");
    // Rows must match on version as well as ID, so 2004 finds no text.
    EXPECT_FALSE(FieldByVersionId(*p20, "33", "CZ", "2011").isEmpty());
    EXPECT_EQ(FieldByVersionId(*p20, "33", "CZ", "2004"), QString());

    auto lookup = sample("lookup.dbf", "NAME");
    // The statement kind is part of the match: R11 is found under RS but not under H.
    EXPECT_EQ(LookupStatementText(*lookup, "2009", "R11", "RS", "EN"), "Highly flammable");
    EXPECT_EQ(LookupStatementText(*lookup, "2009", "R11", "H", "EN"), QString());

    auto p3b = sample("P3B.DBF", "TRIDA");
    // The last argument puts the code in bold, and an unknown code gives empty text.
    const QString line = FormatClassCodeLine(*p3b, "3", "F1", "EN", "2011", true);
    EXPECT_TRUE(line.startsWith("<b>F1</b> - ")) << line.toStdString();
    EXPECT_GT(line.size(), 12);
    EXPECT_TRUE(FormatClassCodeLine(*p3b, "3", "F1", "CZ", "2011", false).startsWith("F1 - "));
    EXPECT_EQ(FormatClassCodeLine(*p3b, "3", "XX", "EN", "2011", true), QString());
    // The table has no French column: no text rather than an error on every move.
    EXPECT_EQ(FormatClassCodeLine(*p3b, "3", "F1", "FR", "2011", true), QString());
}

TEST(RegulationLookup, ProvisionTextsOfTheShownYearAndRegime)
{
    QTemporaryDir dir;
    dbfixture::makeTable(
        dir.path(), "zu.dbf",
        {{"VERSION", DbfFieldType::Character, 5}, {"ID", DbfFieldType::Character, 10},
         {"LINK", DbfFieldType::Character, 10}, {"CZ", DbfFieldType::Character, 40},
         {"EN", DbfFieldType::Character, 40}},
        {{"ID", "VERSION+ID", {}, false, false}},
        {{"2009", "MP19", {}, "cz MP19", "en MP19"},
         {"2009R", "MP19", {}, "cz MP19 rail", "en MP19 rail"},
         {"2009", "PP4", "P001", "cz PP4 P001", "en PP4 P001"},
         {"2009", "PP4", "P200", "cz PP4 P200", "en PP4 P200"},
         {"2009R", "TU15", "TU15", "", ""},
         {"2009", "TU15", {}, "cz TU15 common", "en TU15 common"}});
    platform::TTable zu;
    zu.SetDatabaseName(dir.path());
    zu.SetTableName("zu.dbf");
    zu.SetIndexName("ID");
    zu.Open();

    {
        // Year index 3 with regime 0 selects the 2009 rows without R. Keys match without regard to
        // case, and the heading is printed in upper case.
        Shown shown(3, 0);
        EXPECT_EQ(ProvisionText("mp19", true, zu, false, {}), "<p><strong>MP19</strong><br>en MP19</p>");
        EXPECT_EQ(ProvisionText("MP19", false, zu, false, {}), "<p>en MP19</p>");
        EXPECT_EQ(ProvisionText("MP20", true, zu, false, {}), QString());
        // With links checked, the row whose LINK matches one of the given links, compared without
        // case, is chosen. When none matches, the paragraph is still written, but empty.
        EXPECT_EQ(ProvisionText("PP4", false, zu, true, {"P520", "p200"}), "<p>en PP4 P200</p>");
        EXPECT_EQ(ProvisionText("PP4", false, zu, true, {"P520"}), "<p></p>");
    }
    {
        Shown shown(3, 1, 0);
        EXPECT_EQ(ProvisionText("MP19", false, zu, false, {}), "<p>cz MP19 rail</p>");
        // A rail row that links to the common text of the year.
        EXPECT_EQ(ProvisionText("TU15", true, zu, false, {}), "<p><strong>TU15</strong><br>cz TU15 common</p>");
    }
    {
        // There are no 2011 rows, so year index 4 finds nothing.
        Shown shown(4, 0);
        EXPECT_EQ(ProvisionText("MP19", true, zu, false, {}), QString());
    }
}

TEST(RegulationLookup, EnvironmentHazardAndWaterHazardMark)
{
    // result is the return value and environment is the flag set through the last argument. An N
    // among the first four CHEM words sets both. A WGK of 2, or an IMDG P4 list that holds P,
    // gives true without the flag. A WGK of 0, or the phrases 52/53, gives false.
    struct Case {
        const char* un;
        const char* chem;
        const char* wgk;
        const char* rPhrases;  // vety.dbf; nullptr for no row
        const char* imdgP4;    // imdg.dbf; nullptr for no row
        bool result;
        bool environment;
    } cases[] = {
        {"1111", "", "", nullptr, nullptr, false, false},
        {"1112", "Xn N", "", nullptr, nullptr, true, true},
        {"1113", "Xn F T N", "", nullptr, nullptr, true, true},
        {"1114", "Xn F T Xi N", "", nullptr, nullptr, false, false},  // only the first four words
        {"1115", "", "2", nullptr, nullptr, true, false},
        {"1116", "", "0", nullptr, nullptr, false, false},
        {"1117", "", "", "10-23-34-50", nullptr, true, true},  // phrase 50 in a "-" list
        {"1118", "", "", "51/53", nullptr, true, true},
        {"1119", "", "", "52/53", nullptr, false, false},
        {"1120", "", "", nullptr, "5.1, 8, P", true, false},
        {"1121", "", "", nullptr, "SP", false, false},
        {"1136", "", "", nullptr, nullptr, true, false},  // water-hazard list
        {"3082", "", "", nullptr, nullptr, true, true},   // environment list
    };
    QTemporaryDir dir;
    QList<QVariantList> chem, vety, imdg;
    for (const Case& c : cases) {
        // Each case becomes one adr.dbf row with an empty NR; vety and imdg get a row only where
        // the case supplies one.
        chem.append({"2011", c.un, {}, c.chem, c.wgk});
        if (c.rPhrases)
            vety.append({"2011", c.un, c.rPhrases});
        if (c.imdgP4)
            imdg.append({"2011", c.un, c.imdgP4});
    }
    dbfixture::makeTable(dir.path(), "adr.dbf",
                         {{"VERSION", DbfFieldType::Character, 4}, {"CISLO", DbfFieldType::Character, 4},
                          {"NR", DbfFieldType::Character, 2}, {"CHEM", DbfFieldType::Character, 20},
                          {"WGK", DbfFieldType::Character, 1}},
                         {{"CISLO", "VERSION+CISLO+NR", {}, false, false}}, chem);
    dbfixture::makeTable(dir.path(), "vety.dbf",
                         {{"VERSION", DbfFieldType::Character, 4}, {"CISLO", DbfFieldType::Character, 4},
                          {"RVETY", DbfFieldType::Character, 50}},
                         {{"ID", "VERSION+CISLO", {}, false, false}}, vety);
    dbfixture::makeTable(dir.path(), "imdg.dbf",
                         {{"VERSION", DbfFieldType::Character, 4}, {"CISLO", DbfFieldType::Character, 4},
                          {"P4", DbfFieldType::Character, 10}},
                         {{"ID", "VERSION+CISLO", {}, false, false}}, imdg);
    const auto open = [&](platform::TTable& t, const char* file, const char* tag) {
        t.SetDatabaseName(dir.path());
        t.SetTableName(file);
        t.SetIndexName(tag);
        t.Open();
    };
    platform::TTable adr, vetyTable, imdgTable;
    open(adr, "adr.dbf", "CISLO");
    open(vetyTable, "vety.dbf", "ID");
    open(imdgTable, "imdg.dbf", "ID");

    Shown shown(4, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.un);
        bool environment = false;
        // Each call starts with environment false, so only a true value shows that the flag was
        // set.
        EXPECT_EQ(CheckEnvironmentHazard(adr, vetyTable, imdgTable, c.un, "", "CISLO", environment), c.result);
        EXPECT_EQ(environment, c.environment);
    }
    bool untouched = true;
    // When the answer is false the flag is left as it was: untouched begins true and stays true.
    EXPECT_FALSE(CheckEnvironmentHazard(adr, vetyTable, imdgTable, "1203", "", "CISLO", untouched));
    EXPECT_TRUE(untouched);
}
