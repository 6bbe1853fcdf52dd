/*
 * Builds the per-user runtime folder, passing each level through makePrivateFolder. That function
 * creates the folder with mode 0700 and refuses anything that is not a real folder owned by the
 * effective user.
 */
#include "platform/ipc/runtimedir.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

void makePrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST is accepted so that a folder from an earlier run is reused; the checks below decide
    // whether it may be.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1: %2")
                                     .arg(folder, QString::fromLocal8Bit(std::strerror(errno)))
                                     .toStdString());
    struct stat st {};
    // lstat does not follow a symbolic link, so a link placed there fails S_ISDIR.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw std::runtime_error(
            QStringLiteral("The folder %1 is not a folder of this user.").arg(folder).toStdString());
    // Any group or other bit, for example 0755 & 077 = 055, triggers a chmod back to 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        throw std::runtime_error(QStringLiteral("Cannot make the folder %1 private.").arg(folder).toStdString());
}

}  // namespace

QString RuntimeDir()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty()) {
        // The user id in the name keeps users apart in the shared temp folder.
        base = QDir::tempPath() + QStringLiteral("/velmar-%1").arg(::geteuid());
        makePrivateFolder(base);
    }
    const QString folder = QDir::cleanPath(base) + QStringLiteral("/velmar");
    makePrivateFolder(folder);
    return folder;
}

}  // namespace platform
