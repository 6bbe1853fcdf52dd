/*
 * Runs the ipcreceiver test program as a child that claims a window class, and reads its standard
 * output line by line. The destructor kills it if it is still running, so a failing test leaves no
 * process behind.
 */
#include "receiverprocess.h"

#include "testutil.h"

namespace testutil {

ReceiverProcess::ReceiverProcess(const QString& className, const QStringList& arguments)
{
    m_process.setProgram(binPath(QStringLiteral("ipcreceiver")));
    m_process.setArguments(QStringList{QStringLiteral("--class"), className} + arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Lines are read from standard output only; separate channels keep error output out of them.
    m_process.setReadChannel(QProcess::StandardOutput);
    m_process.start();
}

ReceiverProcess::~ReceiverProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

QString ReceiverProcess::nextLine(int timeoutMs)
{
    // Waits in rounds until a whole line is buffered; a time-out in any round gives an empty
    // string.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(timeoutMs))
            return QString();
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

int ReceiverProcess::waitForExit(int timeoutMs)
{
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
        return -1;
    // A crash counts as -1, the same as not ending in time.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

}  // namespace testutil
