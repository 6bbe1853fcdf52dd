// The stand-in message receiver (tests/programs/ipcreceiver) as a child process of a test.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testutil {

class ReceiverProcess {
public:
    // Starts the receiver claiming the class; further arguments as the program takes them.
    explicit ReceiverProcess(const QString& className, const QStringList& arguments = {});
    ~ReceiverProcess();

    // The next line the receiver printed, waiting up to the time-out; empty when none came.
    QString nextLine(int timeoutMs = 10000);
    // Waits for the receiver to end; its exit code, or -1 when it did not end in time.
    int waitForExit(int timeoutMs = 10000);
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

}  // namespace testutil
