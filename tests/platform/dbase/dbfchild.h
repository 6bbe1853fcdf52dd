// Another program on the same table: the test binary started again as a child that runs one of
// the modes of dbfchild_test.cpp on a table, so locks and crashes are real across processes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace dbftest {

// Starts a child in `mode` ("hold", "append", "rewrite", "crash") on the table at `path` with `count`.
std::unique_ptr<QProcess> startChild(const QString& mode, const QString& path, int count = 0);
// Reads lines from the child until one starts with `prefix` (or the child ends); the line or empty.
QString waitForLine(QProcess& child, const QString& prefix, int timeoutMs = 30000);

}  // namespace dbftest
