/*
 * Checks the version and language helpers of sysinfo. VersionPart selects from a dotted version
 * string: 0 gives the whole string, 1 the last field, 2 the first field, and 3 everything before
 * the last dot. The language check maps Qt languages to the program's codes, with an empty string
 * for a language it does not know.
 */
#include "core/sysinfo.h"

#include "velmar_version.h"

#include <gtest/gtest.h>

using namespace core;

TEST(SysInfoTest, VersionParts)
{
    EXPECT_EQ(VersionPart("5.2.0.123", 0), "5.2.0.123");
    EXPECT_EQ(VersionPart("5.2.0.123", 1), "123");
    EXPECT_EQ(VersionPart("5.2.0.123", 2), "5");
    EXPECT_EQ(VersionPart("5.2.0.123", 3), "5.2.0");
    // Part 0 of the file version must equal the build's version macro.
    EXPECT_EQ(GetFileVersionPart(0), VELMAR_VERSION);
}

TEST(SysInfoTest, SystemLanguages)
{
    const struct {
        QLocale::Language language;
        const char* code;
    } cases[] = {{QLocale::Czech, "CZ"},     {QLocale::English, "EN"}, {QLocale::German, "DE"},
                 {QLocale::Slovak, "SK"},    {QLocale::French, "FR"},  {QLocale::Polish, "PL"},
                 {QLocale::Hungarian, "HU"}, {QLocale::Swedish, "SWE"}, {QLocale::Italian, ""},
                 {QLocale::C, "EN"}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCodeOf(c.language), c.code);
    // IsIDERunning is constexpr and must be false in this build.
    static_assert(!IsIDERunning());
}
