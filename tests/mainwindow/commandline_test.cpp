/*
 * One table of cases checks how ParseStartCommand reads the start parameters. That covers the
 * reindex word in any case, a language with a UN number and an optional year, and what a wrong
 * year or an overlong number gives. The version index is compared only for cases that give a
 * substance.
 */
#include "mainwindow/commandline.h"

#include <gtest/gtest.h>

using namespace mainwindow;

TEST(CommandLineTest, Forms)
{
    struct Case {
        QStringList parameters;
        bool reindex;
        bool substance;
        QString lastMatter;
        int versionIndex;
    };
    // "reindex" works in any case, but only alone. With a second parameter, the second one is
    // taken as the substance.
    const Case cases[] = {
        {{}, false, false, "", 0},
        {{"REINDEX"}, true, false, "", 0},
        {{"reindex"}, true, false, "", 0},
        {{"reindex", "x"}, false, true, "x", 4},  // a second parameter: no rebuild
        {{"index"}, false, false, "", 0},
        {{"DE", "1203", "2009"}, false, true, "1203", 3},
        {{"DE", "1203", "2003"}, false, true, "1203", 4},  // not a version: the newest
        {{"DE", "1203"}, false, true, "1203", 4},
        {{"DE", "1202010000000", "99999999999999"}, false, true, "120201", 4},
    };
    for (const Case& c : cases) {
        const TStartCommand command = ParseStartCommand(c.parameters);
        const QString name = c.parameters.join(' ');
        EXPECT_EQ(command.reindex, c.reindex) << name.toStdString();
        EXPECT_EQ(command.substanceGiven, c.substance) << name.toStdString();
        EXPECT_EQ(command.lastMatter, c.lastMatter) << name.toStdString();
        if (c.substance) {
            EXPECT_EQ(command.versionIndex, c.versionIndex) << name.toStdString();
        }
    }
}
