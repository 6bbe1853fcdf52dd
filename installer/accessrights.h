// Who may use what the installation writes. A shared installation keeps its data in a folder of a
// group of the machine's users: setgid and group-writable (2770), files 0660; a private one keeps it
// to its user (0700, 0600). Programs are 0755, other program files 0644. Nothing is world-writable.
#pragma once

#include <QString>

#include <sys/types.h>

namespace installer {

struct TAccess {
    mode_t folderMode = 0755;
    mode_t fileMode = 0644;
    gid_t group = gid_t(-1);  // -1 keeps the group

    static TAccess Programs() { return {}; }
    static TAccess Executable() { return {0755, 0755}; }
    static TAccess SharedData(gid_t group) { return {02770, 0660, group}; }
    static TAccess PrivateData() { return {0700, 0600}; }
};

// Gives the folder or file its group and mode; a symbolic link is never followed. Throws
// TInstallError naming the path.
void ApplyAccess(const QString& path, const TAccess& access);

// The id of the named group; throws TInstallError for a group the machine does not know.
gid_t GroupId(const QString& name);

}  // namespace installer
