/*
 * Checks that `IsTooManyOpenFiles` recognises the condition from a `DbfError` of kind
 * `TooManyFiles` or from a `runtime_error` whose message holds the full phrase, and rejects other
 * kinds and a shortened message.
 */
#include "mainwindow/referencetables.h"

#include "platform/dbase/dbferror.h"

#include <gtest/gtest.h>

using mainwindow::IsTooManyOpenFiles;
using platform::DbfError;

TEST(ReferenceTablesTest, TooManyOpenFilesIsRecognised)
{
    EXPECT_TRUE(IsTooManyOpenFiles(DbfError(DbfError::Kind::TooManyFiles, "P3A.dbf", "Too many open files.")));
    EXPECT_TRUE(IsTooManyOpenFiles(std::runtime_error("Too many open files. (P3A.dbf)")));
    EXPECT_FALSE(IsTooManyOpenFiles(DbfError(DbfError::Kind::NotFound, "P3A.dbf", "Table does not exist.")));
    EXPECT_FALSE(IsTooManyOpenFiles(std::runtime_error("Too many")));
}
