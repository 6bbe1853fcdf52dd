#include "installer/installjournal.h"

#include "core/fileroutines.h"
#include "installer/installerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace installer {

using namespace Qt::Literals::StringLiterals;

namespace {

// The kind of what lies at the path, without following a link: 0 nothing, else the stat mode.
mode_t kindAt(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool renameNoFollow(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

TInstallJournal::TInstallJournal() = default;

TInstallJournal::~TInstallJournal()
{
    if (!m_done)
        Rollback();
}

QString TInstallJournal::asideFolder(const QString& folder)
{
    // Beside the files it keeps, so that setting aside and putting back are renames.
    const QString dir = core::AddBackslash(folder);
    for (const auto& aside : m_asideFolders)
        if (QFileInfo(aside->path()).path() + u'/' == dir)
            return aside->path() + u'/';
    auto aside = std::make_unique<QTemporaryDir>(dir + u".velmar-install-XXXXXX"_s);
    if (!aside->isValid())
        throw TInstallError(u"Cannot create a folder in %1: %2"_s.arg(dir, aside->errorString()));
    aside->setAutoRemove(false);
    m_asideFolders.push_back(std::move(aside));
    return m_asideFolders.back()->path() + u'/';
}

void TInstallJournal::MakeFolder(const QString& folder, const TAccess& access)
{
    const QString clean = QDir::cleanPath(folder);
    QStringList missing;
    for (QString level = clean; kindAt(level) == 0; level = QFileInfo(level).path()) {
        missing.prepend(level);
        if (QFileInfo(level).path() == level)
            break;
    }
    for (const QString& level : missing) {
        if (::mkdir(QFile::encodeName(level).constData(), 0700) != 0)
            throw TInstallError(u"Cannot create the folder %1: %2"_s.arg(level, systemError()));
        m_madeFolders << level;
        // The levels above only lead the way to the folder.
        ApplyAccess(level, level == clean ? access : TAccess::Programs());
    }
    if (kindAt(clean) != S_IFDIR)
        throw TInstallError(u"%1 is no folder."_s.arg(clean));
    ApplyAccess(clean, access);
}

void TInstallJournal::PlaceFile(const QString& source, const QString& target, const TAccess& access)
{
    const mode_t kind = kindAt(target);
    if (kind == S_IFDIR)
        throw TInstallError(u"Cannot copy %1 to %2: a folder of that name is in the way."_s.arg(source, target));
    if (m_journaled.contains(target)) {
        // Already this installation's own: the earlier file is set aside once.
        if (!QFile::remove(target))
            throw TInstallError(u"Cannot replace %1: %2"_s.arg(target, systemError()));
    } else if (kind != 0) {
        // A link is set aside itself, never the file it points at.
        const QString saved = asideFolder(QFileInfo(target).path()) + QFileInfo(target).fileName();
        if (!renameNoFollow(target, saved))
            throw TInstallError(u"Cannot replace %1: %2"_s.arg(target, systemError()));
        m_aside.push_back({target, saved});
    } else {
        m_aside.push_back({target, QString()});
    }
    m_journaled.insert(target);
    // QFile::copy writes a temporary file in the target's folder and renames it into place.
    QFile file(source);
    if (!file.copy(target))
        throw TInstallError(u"Cannot copy %1 to %2: %3"_s.arg(source, target, file.errorString()));
    m_written << target;
    ApplyAccess(target, access);
}

void TInstallJournal::KeepCopy(const QString& target)
{
    const mode_t kind = kindAt(target);
    if (m_journaled.contains(target)) {
        m_written.removeAll(target);
    } else if (kind == 0) {
        m_aside.push_back({target, QString()});
    } else {
        if (kind != S_IFREG)
            throw TInstallError(u"%1 is no file."_s.arg(target));
        const QString saved = asideFolder(QFileInfo(target).path()) + QFileInfo(target).fileName();
        if (!QFile::copy(target, saved))
            throw TInstallError(u"Cannot read %1."_s.arg(target));
        m_aside.push_back({target, saved});
    }
    m_journaled.insert(target);
    m_written << target;
}

void TInstallJournal::Commit()
{
    for (const auto& aside : m_asideFolders)
        aside->remove();
    m_asideFolders.clear();
    m_aside.clear();
    m_journaled.clear();
    m_done = true;
}

void TInstallJournal::Rollback()
{
    // Undone in reverse, so that a file set aside twice ends as it was first.
    for (auto it = m_aside.rbegin(); it != m_aside.rend(); ++it) {
        if (kindAt(it->target) != 0 && kindAt(it->target) != S_IFDIR)
            QFile::remove(it->target);
        if (!it->saved.isEmpty())
            renameNoFollow(it->saved, it->target);
    }
    for (const auto& aside : m_asideFolders)
        aside->remove();
    for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it)
        QDir().rmdir(*it);
    m_asideFolders.clear();
    m_aside.clear();
    m_written.clear();
    m_journaled.clear();
    m_madeFolders.clear();
    m_done = true;
}

}  // namespace installer
