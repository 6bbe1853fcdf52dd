// A machine of its own for each installer test: a temporary root for the system folders, a home
// with a desktop folder, and the medium the build made beside the programs.
#pragma once

#include "installer/installenvironment.h"
#include "installer/installmedium.h"
#include "installer/scriptedinstall.h"
#include "platform/messagebox.h"
#include "tests/support/testutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

class InstallMachine {
public:
    InstallMachine()
    {
        for (const char* folder : {"home/Desktop", "tmp"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        platform::SetMessageSink([this](const QString& text) { messages << text; });
    }
    ~InstallMachine() { platform::SetMessageSink({}); }

    QString path(const QString& relative = {}) const { return m_root.path() + u'/' + relative; }

    // As the administrator when the test runs as root, with the system's language given.
    installer::TInstallEnvironment environment(const QString& mediumFolder = testutil::binPath({}),
                                               const QString& language = QStringLiteral("EN")) const
    {
        installer::TInstallEnvironment e;
        e.medium = installer::TInstallMedium::At(mediumFolder);
        e.language = language;
        e.administrator = ::geteuid() == 0;
        e.root = path();
        e.userDataHome = path(QStringLiteral("home/.local/share/"));
        e.userMenuDir = path(QStringLiteral("home/.local/share/applications/"));
        e.desktopDir = path(QStringLiteral("home/Desktop/"));
        e.tempDir = path(QStringLiteral("tmp/"));
        return e;
    }

    bool install(const installer::TScriptedInstall& script = {}) { return installer::RunScriptedInstall(environment(), script); }

    QString programDir() const { return environment().DefaultProgramDir(); }
    QString dataDir() const { return environment().DefaultDataDir(::geteuid() == 0); }

    QStringList messages;

private:
    QTemporaryDir m_root;
};

// Every entry below the folder with its mode and, for files, a digest of its bytes; folders named
// in `skip` are left out.
inline QStringList treeSnapshot(const QString& folder, const QStringList& skip = {})
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QString relative = QDir(folder).relativeFilePath(entry);
        if (std::any_of(skip.begin(), skip.end(), [&](const QString& s) { return relative.startsWith(s); }))
            continue;
        struct stat st {};
        ::lstat(QFile::encodeName(entry).constData(), &st);
        QString line = relative + u' ' + QString::number(st.st_mode, 8);
        if (S_ISREG(st.st_mode)) {
            QFile f(entry);
            f.open(QIODevice::ReadOnly);
            line += u' ' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        out << line;
    }
    out.sort();
    return out;
}
