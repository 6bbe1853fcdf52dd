/*
 * Tests log-line formatting and appending. FormatLogLine is checked with and without a locale
 * short-date stamp. AppendLog is checked to write UTF-8 lines ending in CR LF to a file of mode
 * 0600. AppendTempLog is checked to write into the run state's folder.
 */
#include "core/fileroutines.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/specialfolders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace core;

TEST(LogsTest, LinesWithAndWithoutTimeStamp)
{
    const QDateTime when(QDate(2011, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(FormatLogLine("text", false, when), "text\r\n");
    const QString stamped = FormatLogLine("Update - End", true, when);
    EXPECT_TRUE(stamped.endsWith(" - Update - End\r\n"));
    EXPECT_TRUE(stamped.startsWith(QLocale().toString(when.date(), QLocale::ShortFormat)));

    QTemporaryDir dir;
    const QString file = dir.filePath("skellan_com.log");
    AppendLog(file, "první", false);
    AppendLog(file, "second", false);
    EXPECT_EQ(LoadTextFromFile(file), QString("první\r\nsecond\r\n").toUtf8());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A missing folder makes AppendLog throw instead of creating the folder.
    EXPECT_THROW(AppendLog(dir.filePath("none/x.log"), "x", true), std::runtime_error);
}

TEST(LogsTest, StartUpLogGoesToTheStateFolder)
{
    QTemporaryDir dir;
    // The state folder does not exist yet, so AppendTempLog has to create it, unlike AppendLog.
    // StateDir is set on the global run state and is not restored.
    core::Run().StateDir = dir.filePath("state/velmar/");
    AppendTempLog("Velmar2003.log", "Ini read");
    const QByteArray text = LoadTextFromFile(core::Run().StateDir + "Velmar2003.log");
    EXPECT_TRUE(text.endsWith(" - Ini read\r\n")) << text.toStdString();
}
