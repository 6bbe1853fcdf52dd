/*
 * ResolveFileCase maps a path to an existing file whose name differs only in letter case,
 * preferring an exact match, and hands back the request unchanged when nothing matches, including
 * the empty path.
 */
#include "platform/filecase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(FileCaseTest, NamesAreFoundInAnyLetterCase)
{
    QTemporaryDir dir;
    for (const char* name : {"adr.dbf", "LANG.DBF", "Lang.dbf"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ResolveFileCase(dir.filePath("adr.dbf")), dir.filePath("adr.dbf"));
    EXPECT_EQ(ResolveFileCase(dir.filePath("adr.DBF")), dir.filePath("adr.dbf"));
    EXPECT_EQ(ResolveFileCase(dir.filePath("Lang.dbf")), dir.filePath("Lang.dbf"));  // exact wins
    // Both LANG.DBF and Lang.dbf match lang.dbf here, and neither is exact.
    EXPECT_EQ(ResolveFileCase(dir.filePath("lang.dbf")), dir.filePath("LANG.DBF"));  // then name order
    EXPECT_EQ(ResolveFileCase(dir.filePath("zu.dbf")), dir.filePath("zu.dbf"));
    EXPECT_EQ(ResolveFileCase(""), "");
}
