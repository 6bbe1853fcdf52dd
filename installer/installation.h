// The work of the Install button: the folders, the cabinet unpacked and checked, the programs,
// tables and pictures copied, both ADR.ini files and the engine settings written, the rights set and
// the uninstaller's record kept. Every step either holds or the installation is undone whole: what
// it added goes, an earlier installation is as it was.
#pragma once

#include "installer/desktoplinks.h"
#include "installer/installmedium.h"

#include <QString>

#include <functional>

namespace installer {

struct TInstallRequest {
    TInstallMedium medium;
    QString programDir;
    QString dataDir;
    // The data folder belongs to `group`, for every user of the machine in it; else to the user.
    bool shared = false;
    QString group = QStringLiteral("users");
    // Where the cabinet is unpacked.
    QString tempDir;
    // The system's language code, the interface language of the user ADR.ini.
    QString language;
    // Asked only when the data folder holds user tables: whether empty ones replace them.
    std::function<bool()> replaceUserData;
    // Each file of the cabinet as it is unpacked: its name, its place, the count.
    std::function<void(const QString& name, qint64 position, qint64 total)> progress;
};

// Throws TInstallError, with the message naming the file, once everything is undone.
void Install(const TInstallRequest& request);

struct TLinkRequest {
    TLinkNames names;
    QString programDir;
    QString desktopDir;  // empty: no link on the desktop
    QString menuDir;     // empty: no entries in the applications menu
};

// Writes the links and adds them to the uninstaller's record. Throws TInstallError naming the link;
// the links written before it stay and are recorded.
void CreateLinks(const TLinkRequest& request);

// A folder as a box holds it: trimmed, cleaned, with a trailing "/".
QString FolderOf(const QString& text);

}  // namespace installer
