/*
 * Exercises ShellExecAndWait, which starts a program with a list of arguments and blocks until it
 * ends. The tests cover three behaviours: arguments arrive unsplit with no shell in between, a
 * program that cannot start is reported once through the platform message sink and yields false,
 * and the exit code comes back through an out parameter, as -1 when the process was killed.
 */
#include "core/fileroutines.h"
#include "core/shellexec.h"
#include "platform/messagebox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace core;

TEST(ShellExecTest, WaitsForTheProgramAndPassesArgumentsVerbatim)
{
    QTemporaryDir dir;
    // Blanks, quotes and a semicolon reach the program as one argument: no shell reads them.
    const QString name = dir.filePath("a b'; touch x");
    // The third argument is the working directory. The file name goes in as a single argument.
    EXPECT_TRUE(ShellExecAndWait("/usr/bin/touch", {name}, dir.path()));
    EXPECT_TRUE(QFile::exists(name));  // done when the call returns
    // If a shell had read the name, the "; touch x" part would have made a file called x.
    EXPECT_FALSE(QFile::exists(dir.filePath("x")));
}

TEST(ShellExecTest, MissingProgramIsReportedAtOnce)
{
    QStringList messages;
    // The sink collects messages so the test can count them. It is reset to empty right after the
    // call.
    platform::SetMessageSink([&](const QString& text) { messages << text; });
    EXPECT_FALSE(ShellExecAndWait("/no/such/pagenest", {"report.qrp"}));
    platform::SetMessageSink({});
    ASSERT_EQ(messages.size(), 1);
    // The single message starts with the program path and a colon.
    EXPECT_TRUE(messages[0].startsWith("/no/such/pagenest: ")) << messages[0].toStdString();
}

TEST(ShellExecTest, GivesTheExitCodeAndMinusOneForACrash)
{
    const struct {
        const char* script;
        int code;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -9 $$", -1}};
    for (const auto& c : cases) {
        // The code is preset to 99 so that a call which never writes it would fail the check.
        int code = 99;
        // The call succeeds even for the killed shell ("kill -9 $$" kills the sh process itself).
        // Only the code, -1, tells the crash apart.
        EXPECT_TRUE(ShellExecAndWait("/bin/sh", {"-c", c.script}, QString(), code));
        EXPECT_EQ(code, c.code) << c.script;
    }
}
