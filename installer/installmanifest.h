// "Uninstall.ini" beside the programs: what an installation made, for the uninstaller. Files and
// links are removed; user data (the user tables and the user ADR.ini) only when asked; the folders
// the installations made only once empty, so that nothing of the user's goes with them.
#pragma once

#include <QString>
#include <QStringList>

namespace installer {

struct TInstallManifest {
    QString edition;  // "ADR" or "RID"
    QString programDir;
    QString dataDir;
    QStringList files;
    QStringList userData;
    QStringList folders;  // outermost first
    QStringList links;

    // An empty manifest when the file does not exist.
    static TInstallManifest Read(const QString& path);
    // Throws TInstallError naming the file.
    void Write(const QString& path) const;
};

QString ManifestName();  // "Uninstall.ini"

// Removes what the manifest names and the manifest; returns the paths that could not be removed.
QStringList Uninstall(const QString& manifestPath, bool removeUserData);

}  // namespace installer
