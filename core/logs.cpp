/*
 * Formats log lines and appends them to files. AppendTempLog chooses a file in the user's state
 * folder and passes it to AppendLog. AppendLog formats the line through FormatLogLine and writes
 * it with a single append call.
 */
#include "core/logs.h"

#include "core/fileroutines.h"
#include "core/runstate.h"
#include "core/specialfolders.h"

#include <QDir>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace core {

QString FormatLogLine(const QString& text, bool timeStamp, const QDateTime& now)
{
    QString line;
    if (timeStamp) {
        // A default-constructed QLocale follows the application's default locale, so the stamp's
        // format changes with it.
        const QLocale locale;
        line = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
               + locale.toString(now.time(), QLocale::LongFormat) + QStringLiteral(" - ");
    }
    return line + text + QStringLiteral("\r\n");
}

void AppendLog(const QString& fileName, const QString& text, bool timeStamp)
{
    // Logs are read by people, not by other programs: UTF-8 holds every language's letters.
    const QByteArray line = FormatLogLine(text, timeStamp, QDateTime::currentDateTime()).toUtf8();
    const QByteArray path = QFile::encodeName(fileName);
    // One write with O_APPEND: lines of several programs never interleave within a line.
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw std::runtime_error("Cannot open file " + fileName.toStdString() + ": " + std::strerror(errno));
    const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    // errno is saved here because close may overwrite it.
    const int error = errno;
    ::close(fd);
    // A short write is also reported, although the bytes already written stay in the file.
    if (written != line.size())
        throw std::runtime_error("Cannot write file " + fileName.toStdString() + ": " + std::strerror(error));
}

void AppendTempLog(const QString& fileName, const QString& text)
{
    const QString& stateDir = Run().StateDir;
    if (stateDir.isEmpty())
        throw std::runtime_error("The folders are not set up: no place for the log " + fileName.toStdString());
    // mkpath also returns true when the folder already exists, so every call resets the folder to
    // owner-only access.
    if (QDir().mkpath(stateDir))
        QFile::setPermissions(stateDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The name is appended directly, so StateDir must end with a path separator.
    AppendLog(stateDir + fileName, text, true);
}

}  // namespace core
