/*
 * Starts this test binary again as a child process, reads its report lines, and holds the child's
 * own test body. startChild passes the mode, table path and count through environment variables
 * and runs only DbfChild.Run. That test skips unless the mode variable is set, then opens the
 * table and acts by mode. It flushes each report line to stdout at once, so the parent's
 * waitForLine sees it while the child is still running.
 */
#include "dbfchild.h"
#include "dbftestutil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

using namespace platform;

namespace dbftest {

std::unique_ptr<QProcess> startChild(const QString& mode, const QString& path, int count)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMAR_DBF_CHILD", mode);
    env.insert("VELMAR_DBF_TABLE", path);
    env.insert("VELMAR_DBF_COUNT", QString::number(count));
    p->setProcessEnvironment(env);
    // Keeps stderr apart, so only the child's stdout lines reach waitForLine.
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DbfChild.Run"});
    p->waitForStarted();
    return p;
}

QString waitForLine(QProcess& child, const QString& prefix, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Polls with 100 ms waits, and an empty prefix accepts any line.
    while (timer.elapsed() < timeoutMs) {
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        // Checked after the buffered lines are drained, so lines written just before the child
        // ended are still returned.
        if (child.state() == QProcess::NotRunning)
            return {};
        child.waitForReadyRead(100);
    }
    return {};
}

}  // namespace dbftest

// The child's side. Outside a child it does nothing.
TEST(DbfChild, Run)
{
    const QByteArray mode = qgetenv("VELMAR_DBF_CHILD");
    // The variable is empty outside a child, so in a normal run this test is skipped.
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as a child of another test";
    const QString path = QString::fromLocal8Bit(qgetenv("VELMAR_DBF_TABLE"));
    const int count = qgetenv("VELMAR_DBF_COUNT").toInt();
    auto say = [](const std::string& line) {
        // Flushed at once because stdout to a pipe is buffered and the parent waits for each line.
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    auto t = DbfTable::open(path);
    if (mode == "hold") {
        say("ready");
        std::string ignored;
        // Keeps the table open until the parent closes stdin or ends the child.
        while (std::getline(std::cin, ignored)) {
        }
    } else if (mode == "append") {
        for (int i = 0; i < count; ++i)
            dbftest::appendRow(t, {{"ID", QStringLiteral("C%1").arg(i)}, {"POL", i}, {"TEXT", "from the child"}});
        say("done");
    } else if (mode == "rewrite") {
        // Row 1's CISLO changed to a text of the same length: the file keeps its size.
        DbfRecord r = t->readRecord(1);
        // The count as four digits with leading zeros, e.g. 7 gives "0007".
        r.setValue("CISLO", QStringLiteral("%1").arg(count, 4, 10, QLatin1Char('0')));
        t->writeRecord(r);
        say("done");
    } else if (mode == "crash") {
        // Appends and rewrites without end; each line is said only after its write returned.
        const int base = t->recordCount();
        for (int i = 1;; ++i) {
            dbftest::appendRow(t, {{"ID", QStringLiteral("R%1").arg(i)}, {"POL", i},
                                   {"TEXT", QStringLiteral("text of %1 ").repeated(i % 40 + 1)}});
            say("appended " + std::to_string(i));
            // Worked: i = 1 and i = 2 both update base + 1, and i = 3 updates base + 2, so the
            // target is always a row this run has already appended.
            const int target = base + (i + 1) / 2;
            DbfRecord r = t->readRecord(target);
            r.setValue("HMOTNOST", i);
            r.setValue("TEXT", QStringLiteral("updated by %1").arg(i));
            t->writeRecord(r);
            say("updated " + std::to_string(target) + " " + std::to_string(i));
        }
    }
}
