/*
 * Tests the main window's visit history and bookmarks. TVisitHistory keeps visited keys with a
 * current position. Back and Forward return nullopt at either end, and a push drops whatever lay
 * ahead. TBookmarks writes each slot to the ini file as soon as it is set, and Read loads the
 * slots again at start.
 */
#include "mainwindow/bookmarks.h"
#include "mainwindow/visithistory.h"
#include "platform/inifile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mainwindow;

TEST(VisitHistory, BackAndForward)
{
    TVisitHistory history;
    EXPECT_EQ(history.Back(), std::nullopt);
    history.PushHistory("1203");
    // The first Back reaches the empty slot 0; Forward returns.
    EXPECT_EQ(history.Back(), QString());
    EXPECT_EQ(history.Back(), std::nullopt);
    EXPECT_EQ(history.Forward(), "1203");
    EXPECT_EQ(history.Forward(), std::nullopt);

    history.PushHistory("1090");
    history.PushHistory("12021");
    EXPECT_EQ(history.Back(), "1090");
    // A push drops what lay ahead.
    history.PushHistory("0081");
    EXPECT_EQ(history.Forward(), std::nullopt);
    EXPECT_EQ(history.Back(), "1090");
    EXPECT_EQ(history.Back(), "1203");
}

TEST(VisitHistory, TheOldestVisitsGoFirst)
{
    TVisitHistory history;
    for (int i = 1; i <= 150; ++i)
        history.PushHistory(QString::number(i));
    // After 150 pushes, 99 entries remain with the position on the last. Ninety-eight Back steps
    // reach "52", so entries 52 through 150 are kept and the older ones are gone.
    EXPECT_EQ(history.HistoryCount(), 99);
    EXPECT_EQ(history.HistoryPos(), 98);
    int steps = 0;
    QString last;
    while (const auto key = history.Back()) {
        last = *key;
        ++steps;
    }
    EXPECT_EQ(steps, 98);
    EXPECT_EQ(last, "52");
}

TEST(Bookmarks, StoredAtOnceAndReadAtStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ADR.ini");
    {
        platform::TIniFile ini(path);
        TBookmarks bookmarks;
        bookmarks.Read(ini);
        EXPECT_FALSE(bookmarks.IsSet(3));
        // The same key is set in two slots, and IndexOf returns the lower one, 3.
        bookmarks.Set(ini, 3, "1202", "1");
        bookmarks.Set(ini, 7, "1202", "1");
        EXPECT_EQ(bookmarks.IndexOf("12021"), 3);
    }
    platform::TIniFile ini(path);
    // Each slot is stored as separate UN and NR values in the Bookmarks section, and Key joins
    // them back into "12021".
    EXPECT_EQ(ini.ReadString("Bookmarks", "Bookmark3UN", {}), "1202");
    EXPECT_EQ(ini.ReadString("Bookmarks", "Bookmark3NR", {}), "1");
    TBookmarks restarted;
    restarted.Read(ini);
    EXPECT_TRUE(restarted.IsSet(3));
    EXPECT_FALSE(restarted.IsSet(0));
    EXPECT_EQ(restarted.Key(3), "12021");
    EXPECT_EQ(restarted.IndexOf("12021"), 3);
    EXPECT_EQ(restarted.IndexOf("1203"), -1);
    EXPECT_EQ(TBookmarks::Caption("Bookmark", 3, "1202"), "Bookmark 3 - 1202");
}
