#include "core/specialfolders.h"

#include "core/fileroutines.h"
#include "core/runstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

QString home()
{
    return QDir::homePath();
}

// An XDG base folder: the variable when it holds an absolute path, else its default.
QString xdgHome(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

// The first absolute entry of an XDG search list, else its default.
QString xdgFirst(const char* variable, const QString& fallback)
{
    const QStringList entries = qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        if (QDir::isAbsolutePath(entry))
            return entry;
    return fallback;
}

QString folder(const QString& path)
{
    return AddBackslash(path.isEmpty() ? QString() : QDir::cleanPath(path));
}

// The folder's name carries the run's process id, so a later run can tell a killed run's folder from
// a live one.
const QString kTempPrefix = QStringLiteral("velmar-");

QString makePrivateTemp()
{
    RemoveLeftTempFolders(QDir::tempPath());
    QByteArray pattern =
        QFile::encodeName(QDir::tempPath() + u'/' + kTempPrefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot create a private temporary folder in " + QDir::tempPath().toStdString()
                                 + ": " + std::strerror(errno));
    return QFile::decodeName(pattern);
}

}  // namespace

void RemoveLeftTempFolders(const QString& parent)
{
    const QFileInfoList entries =
        QDir(parent).entryInfoList({kTempPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QStringList parts = entry.fileName().mid(kTempPrefix.size()).split(u'-');
        bool numeric = false;
        const qint64 pid = parts.size() == 2 ? parts[0].toLongLong(&numeric) : 0;
        if (!numeric || pid <= 0 || pid == ::getpid())
            continue;
        struct stat st {};
        if (::lstat(QFile::encodeName(entry.filePath()).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
            || st.st_uid != ::getuid())
            continue;  // links and other users' folders are never touched
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;  // the run is alive, or belongs to someone we may not signal
        QDir(entry.filePath()).removeRecursively();
    }
}

void InitSpecialFolders()
{
    const QString config = xdgHome("XDG_CONFIG_HOME", home() + QStringLiteral("/.config"));
    const QString data = xdgHome("XDG_DATA_HOME", home() + QStringLiteral("/.local/share"));
    const QString state = xdgHome("XDG_STATE_HOME", home() + QStringLiteral("/.local/state"));
    const QString commonData = xdgFirst("XDG_DATA_DIRS", QStringLiteral("/usr/local/share"));
    const QString commonConfig = xdgFirst("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    TRunState& run = Run();

    // The Windows folders and where they live on a freedesktop system. Folders without a
    // counterpart (the Windows system folders, a desktop shared by all users) stay empty.
    run.DesktopDir = folder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    run.FontsDir = folder(data + QStringLiteral("/fonts"));
    run.StartMenuDir = folder(data + QStringLiteral("/applications"));
    run.StartupDir = folder(config + QStringLiteral("/autostart"));
    run.SystemRootDir.clear();
    run.ProgramFilesPath = folder(QStringLiteral("/opt"));
    run.CommonAppDataDir = folder(commonData);
    run.SystemDir.clear();
    run.ProgramsDir = run.StartMenuDir;
    run.CommonProgramsDir = folder(commonData + QStringLiteral("/applications"));
    run.CommonStartupDir = folder(commonConfig + QStringLiteral("/autostart"));
    run.CommonStartMenuDir = run.CommonProgramsDir;
    run.CommonDesktopDir.clear();
    run.AppDataDir = folder(config);
    run.LocalAppDataDir = folder(data);
    run.PersonalDir = folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    run.StateDir = folder(state + QStringLiteral("/velmar"));
    run.ProgramDir = folder(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());

    if (run.OwnTempDir.isEmpty())
        run.OwnTempDir = makePrivateTemp();
    run.TempDir = folder(run.OwnTempDir);
}

}  // namespace core
