/*
 * Defines the fixed tables declared in config.h as namespace-level constants. Arrays that are
 * indexed together keep the same length and order: five entries per version, three per regime and
 * six per language in LanguageCodes order. The mixed-loading tables work as chained lookups. A
 * danger label is mapped to a row through CommonLoadLabelRows, two such rows meet in
 * CommonLoadMatrix, and a "." there sends the decision to CommonLoadGroupMatrix via
 * CommonLoadGroups.
 */
#include "core/config.h"

namespace core {

namespace {

// System colour and plain colour values of the class library.
constexpr std::uint32_t clBtnFace = 0xFF00000F;
// In the $00BBGGRR layout red is the low byte.
constexpr std::uint32_t clRed = 0x000000FF;

}  // namespace

using namespace Qt::Literals::StringLiterals;

// ---- Regulation versions and regimes ----

const std::array<QString, 5> ProductYears{u"2003"_s, u"2005"_s, u"2007"_s, u"2009"_s, u"2011"_s};
// Index = version × 3 + regime: "2007 RID" sits at 2 × 3 + 1 = 7.
const std::array<QString, 15> RegVersionLabels{
    u"2003 ADR"_s, u"2003 RID"_s, u"2003 ADRN"_s,
    u"2005 ADR"_s, u"2005 RID"_s, u"2005 ADRN"_s,
    u"2007 ADR"_s, u"2007 RID"_s, u"2007 ADRN"_s,
    u"2009 ADR"_s, u"2009 RID"_s, u"2009 ADRN"_s,
    u"2011 ADR"_s, u"2011 RID"_s, u"2011 ADRN"_s,
};
// One colour per version, parallel to RegVersions; only the last entry uses the button face.
const std::array<std::uint32_t, 5> RegVersionColors{0x00C0C0FF, 0x00C0C0FF, 0x00C0C0FF, 0x00C0C0FF, clBtnFace};
const std::array<QString, 3> RegulationSetNames{u"ADR"_s, u"RID"_s, u"ADNR"_s};
// Road's letter is empty, so its VERSION key is the bare year ("2011") while rail gives "2011R".
const std::array<QString, 3> RegulationSetLetters{QString(), u"R"_s, u"N"_s};
// Road has no prefix either; waterways use the same "N" as prefix and letter.
const std::array<QString, 3> RegulationSetPrefixes{QString(), u"RID"_s, u"N"_s};
// Button face; RGB 172, 145, 97; RGB 97, 138, 172.
const std::array<std::uint32_t, 3> RegimeColors{clBtnFace, 0x006191AC, 0x00AC8A61};
// Every combination is offered, because the whole table is filled with true. There are 5 years × 3
// regimes × 6 languages = 90 entries; year 4, rail, DE is 4 × 18 + 1 × 6 + 2 = 80.
const std::array<bool, 90> AvailabilityTable = [] {
    std::array<bool, 90> table{};
    table.fill(true);
    return table;
}();

// ---- Languages ----

const std::array<QString, 6> LanguageCodes{u"CZ"_s, u"EN"_s, u"DE"_s, u"FR"_s, u"SK"_s, u"PL"_s};
const std::array<QString, 6> LanguageCaptionKeys{
    u"SCzech"_s, u"SEnglish"_s, u"SDeutsch"_s, u"SFrench"_s, u"SSlovak"_s, u"SPolish"_s};
const QString BuildLanguage = u"M"_s;
// Each row starts with its home language and then lists the other five codes once each; row 2 (DE)
// puts EN second.
const std::array<std::array<QString, 6>, 6> LanguageOrders{{
    {u"CZ"_s, u"EN"_s, u"DE"_s, u"FR"_s, u"SK"_s, u"PL"_s},
    {u"EN"_s, u"DE"_s, u"FR"_s, u"CZ"_s, u"SK"_s, u"PL"_s},
    {u"DE"_s, u"EN"_s, u"FR"_s, u"CZ"_s, u"SK"_s, u"PL"_s},
    {u"FR"_s, u"EN"_s, u"DE"_s, u"CZ"_s, u"SK"_s, u"PL"_s},
    {u"SK"_s, u"EN"_s, u"DE"_s, u"FR"_s, u"CZ"_s, u"PL"_s},
    {u"PL"_s, u"EN"_s, u"DE"_s, u"FR"_s, u"CZ"_s, u"SK"_s},
}};

// ---- Product and program settings ----

const std::array<QString, 4> ProductNames{u"Velmar"_s, QString(), QString(), QString()};
// Parallel to NoteListColors: the second (archive) table is paired with red.
const std::array<QString, 2> NoteListTables{u"nl.dbf"_s, u"nl_archiv.dbf"_s};
const std::array<std::uint32_t, 2> NoteListColors{clBtnFace, clRed};

// ---- Files ----

const std::array<QString, 8> BackupFilesNL{
    u"NL.DBF"_s, u"NL.DBT"_s, u"NL.MDX"_s, u"NL_ADRESY.DBF"_s,
    u"NL_ADRESY.MDX"_s, u"NL_POL.DBF"_s, u"NL_POL.DBT"_s, u"NL_POL.MDX"_s,
};
const std::array<QString, 20> BackupFilesChecks{
    u"chl.DBF"_s, u"chl.DBT"_s, u"chl.MDX"_s, u"chl_item.DBF"_s, u"chl_item.MDX"_s,
    u"nlpod.DBF"_s, u"nlpod.MDX"_s, u"nlpoditems.DBF"_s, u"nlpoditems.DBT"_s, u"nlpoditems.MDX"_s,
    u"prot.DBF"_s, u"prot.MDX"_s, u"prot_values.dbf"_s, u"prot_values.dbt"_s, u"prot_values.mdx"_s,
    u"zon.dbf"_s, u"zon.mdx"_s, u"zon.dbt"_s, u"zon_latky.dbf"_s, u"zon_latky.mdx"_s,
};
// A table with two tags appears once per tag, e.g. NL_POL.dbf with ID and CISLO; options is 8 in
// every entry.
const std::array<std::vector<TIndex>, 2> ReindexList{
    std::vector<TIndex>{
        {u"NL.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"NL_archiv.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"NL_POL.dbf"_s, u"ID"_s, u"ID"_s, u"ID+STR(POL,8,0)"_s, {}, 8},
        {u"NL_POL.dbf"_s, u"CISLO"_s, u"CISLO"_s, u"CISLO+NR"_s, {}, 8},
        {u"NL_adresy.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"NL_adresy.dbf"_s, u"NAZEV"_s, u"NAZEV"_s, {}, {}, 8},
        {u"PSC.dbf"_s, u"MESTO"_s, u"MESTO"_s, {}, {}, 8},
        {u"PSC.dbf"_s, u"PSC"_s, u"PSC"_s, {}, {}, 8},
    },
    std::vector<TIndex>{
        {u"chl.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"chl.dbf"_s, u"WAYBILL"_s, u"WAYBILL"_s, {}, {}, 8},
        {u"chl_item.dbf"_s, u"ID"_s, u"ID"_s, u"str(ID,10)+str(ITEM,4)"_s, {}, 8},
        {u"nlpod.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"nlpodItems.dbf"_s, u"ID"_s, u"ID"_s, u"str(ID,10)+str(ITEM,4)"_s, {}, 8},
        {u"prot.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"prot_values.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"prot_values.dbf"_s, u"PROT_ID"_s, u"PROT_ID"_s, {}, {}, 8},
        {u"zon.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"zon_latky.dbf"_s, u"CISLO"_s, u"CISLO"_s, u"CISLO+NR"_s, {}, 8},
        {u"zon_latky.dbf"_s, u"ID"_s, u"ID"_s, {}, {}, 8},
        {u"zon_latky.dbf"_s, u"ZON_ID"_s, u"ZON_ID"_s, {}, {}, 8},
    },
};

// ---- Regulation data ----

const std::array<QString, 6> ExceptedQuantityCodes{u"E0"_s, u"E1"_s, u"E2"_s, u"E3"_s, u"E4"_s, u"E5"_s};
const std::array<QString, 12> TunnelCodes{
    u"B"_s, u"B1000C"_s, u"B/D"_s, u"B/E"_s, u"C"_s, u"C5000D"_s,
    u"C/D"_s, u"C/E"_s, u"D"_s, u"D/E"_s, u"E"_s, u"-"_s,
};
// Hazard numbers in ascending order, from 14 to 65.
const std::array<QString, 33> HazardNumberList{
    u"14"_s, u"21"_s, u"22"_s, u"24"_s, u"25"_s, u"27"_s, u"28"_s, u"34"_s, u"35"_s, u"36"_s, u"38"_s,
    u"39"_s, u"40"_s, u"41"_s, u"45"_s, u"46"_s, u"48"_s, u"50"_s, u"51"_s, u"52"_s, u"53"_s, u"54"_s,
    u"55"_s, u"56"_s, u"57"_s, u"58"_s, u"59"_s, u"60"_s, u"61"_s, u"62"_s, u"63"_s, u"64"_s, u"65"_s,
};
const std::array<QString, 13> ClassLabels{
    u"1"_s, u"2"_s, u"3"_s, u"4.1"_s, u"4.2"_s, u"4.3"_s, u"5.1"_s,
    u"5.2"_s, u"6.1"_s, u"6.2"_s, u"7"_s, u"8"_s, u"9"_s,
};
const std::array<QString, 14> WaterHazardUN{
    u"1091"_s, u"1099"_s, u"1136"_s, u"1201"_s, u"1223"_s, u"1717"_s, u"1268"_s,
    u"1863"_s, u"1999"_s, u"2481"_s, u"2776"_s, u"2778"_s, u"2787"_s, u"2985"_s,
};
const std::array<QString, 4> EnvironmentHazardUN{u"1202"_s, u"1203"_s, u"3077"_s, u"3082"_s};

// Several labels share a row: 2.1, 2.2 and 2.3 all map to row 4, and the five class-7 labels map
// to row 15. That is why 24 labels fill only 18 matrix rows.
const std::array<TCommonLoadLabelRow, 24> CommonLoadLabelRows{{
    {0, u"1"_s},
    {1, u"1.4"_s},
    {2, u"1.5"_s},
    {3, u"1.6"_s},
    {4, u"2.1"_s},
    {4, u"2.2"_s},
    {4, u"2.3"_s},
    {5, u"3"_s},
    {6, u"4.1"_s},
    {7, u"4.1+1"_s},
    {8, u"4.2"_s},
    {9, u"4.3"_s},
    {10, u"5.1"_s},
    {11, u"5.2"_s},
    {12, u"5.2+1"_s},
    {13, u"6.1"_s},
    {14, u"6.2"_s},
    {15, u"7A"_s},
    {15, u"7B"_s},
    {15, u"7C"_s},
    {15, u"7E"_s},
    {15, u"7X"_s},
    {16, u"8"_s},
    {17, u"9"_s},
}};
// The letters skip some of the alphabet, so index and letter part after H: J is index 8, S is 11.
const std::array<TCommonLoadGroup, 12> CommonLoadGroups{{
    {0, QChar(u'A')},
    {1, QChar(u'B')},
    {2, QChar(u'C')},
    {3, QChar(u'D')},
    {4, QChar(u'E')},
    {5, QChar(u'F')},
    {6, QChar(u'G')},
    {7, QChar(u'H')},
    {8, QChar(u'J')},
    {9, QChar(u'L')},
    {10, QChar(u'N')},
    {11, QChar(u'S')},
}};
// Rows and columns in the order of the label rows above.
const std::array<QString, 18> CommonLoadMatrix{
    u"....      4      2"_s,  //  0 "1"
    u"....111 1111 11116"_s,  //  1 "1.4"
    u"....             2"_s,  //  2 "1.5"
    u"....             2"_s,  //  3 "1.6"
    u" 1  xxx xxxx xxxxx"_s,  //  4 "2.x"
    u" 1  xxx xxxx xxxxx"_s,  //  5 "3"
    u" 1  xxx xxxx xxxxx"_s,  //  6 "4.1"
    u"       x          "_s,  //  7 "4.1+1"
    u" 1  xxx xxxx xxxxx"_s,  //  8 "4.2"
    u" 1  xxx xxxx xxxxx"_s,  //  9 "4.3"
    u"41  xxx xxxx xxxxx"_s,  // 10 "5.1"
    u" 1  xxx xxxx xxxxx"_s,  // 11 "5.2"
    u"            x     "_s,  // 12 "5.2+1"
    u" 1  xxx xxxx xxxxx"_s,  // 13 "6.1"
    u" 1  xxx xxxx xxxxx"_s,  // 14 "6.2"
    u" 1  xxx xxxx xxxxx"_s,  // 15 "7x"
    u" 1  xxx xxxx xxxxx"_s,  // 16 "8"
    u"2622xxx xxxx xxxxx"_s,  // 17 "9"
};
// Rows and columns A B C D E F G H J L N S.
const std::array<QString, 12> CommonLoadGroupMatrix{
    u"x           "_s,  // A
    u" x a       x"_s,  // B
    u"  xxx x   ex"_s,  // C
    u" axxx x   ex"_s,  // D
    u"  xxx x   ex"_s,  // E
    u"     x     x"_s,  // F
    u"  xxx x    x"_s,  // G
    u"       x   x"_s,  // H
    u"        x  x"_s,  // J
    u"         d  "_s,  // L
    u"  eee     bx"_s,  // N
    u" xxxxxxxx xx"_s,  // S
};

// Only version index 4 lists numbers (four of its ten slots); every other slot is an empty
// QString.
const std::array<std::array<QString, 10>, 5> MarkingExemptUN{{
    {},
    {},
    {},
    {},
    {u"2908"_s, u"2909"_s, u"2910"_s, u"2911"_s},
}};

}  // namespace core
