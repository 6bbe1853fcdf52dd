/*
 * Sets the group and mode of a single installed path through a descriptor opened without following
 * links, and looks up group ids by name. Any failure becomes a TInstallError that carries the
 * system's error text.
 */
#include "installer/accessrights.h"

#include "installer/installerror.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace installer {

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void fail(const QString& what, const QString& path)
{
    // errno is read when the error is thrown, so callers must keep the value from the failing
    // call, as ApplyAccess does around close.
    throw TInstallError(u"%1 %2: %3"_s.arg(what, path, QString::fromLocal8Bit(std::strerror(errno))));
}

}  // namespace

void ApplyAccess(const QString& path, const TAccess& access)
{
    // Opened without following a link, so that a link planted in the folder cannot lend its target.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        fail(u"Cannot set the rights of"_s, path);
    struct stat st {};
    bool done = ::fstat(fd, &st) == 0;
    // The group is changed only when one is asked for and it differs from the current one.
    if (done && access.group != gid_t(-1) && st.st_gid != access.group)
        done = ::fchown(fd, uid_t(-1), access.group) == 0;
    if (done)
        done = ::fchmod(fd, S_ISDIR(st.st_mode) ? access.folderMode : access.fileMode) == 0;
    // close can overwrite errno, so the value from fstat, fchown or fchmod is saved and put back
    // for fail.
    const int error = errno;
    ::close(fd);
    errno = error;
    if (!done)
        fail(u"Cannot set the rights of"_s, path);
}

gid_t GroupId(const QString& name)
{
    if (const struct group* g = ::getgrnam(name.toLocal8Bit().constData()))
        return g->gr_gid;
    throw TInstallError(u"The group %1 does not exist."_s.arg(name));
}

}  // namespace installer
