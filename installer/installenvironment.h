// What the installer takes from the machine it runs on, read once where the program starts: the
// medium, the system's language, whether it runs as the administrator and the user's folders. The
// default folders of the wizard follow from it.
#pragma once

#include "installer/installmedium.h"

#include <QString>

namespace installer {

struct TInstallEnvironment {
    TInstallMedium medium;
    QString language;  // the system's language code
    bool administrator = false;
    QString root = QStringLiteral("/");  // the root of the system folders
    QString userDataHome;                // the user's XDG data folder
    QString userMenuDir;                 // the user's applications menu folder
    QString desktopDir;                  // empty when the desktop has none
    QString tempDir;

    // The administrator installs into root + "opt/<product>/", everybody else into their data folder.
    QString DefaultProgramDir() const;
    // Shared: root + "var/lib/<product>/dbf/"; else the user's data folder + "<product>/dbf/".
    QString DefaultDataDir(bool shared) const;
    // Menu entries of a shared installation go to every user's menu.
    QString MenuDir(bool shared) const;
};

}  // namespace installer
