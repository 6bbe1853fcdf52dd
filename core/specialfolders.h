// The folders every program takes its paths from (the folder members of core/runstate.h), filled once
// at start by InitSpecialFolders. Each ends with "/" unless it is empty (a folder the desktop does not
// know).
#pragma once

#include <QString>

namespace core {

// Fills the folders of the run state (Run()) from the XDG folders of the environment. TempDir becomes a
// new private folder (mode 0700) of this run, removed with everything in it with the run state. Throws
// std::runtime_error when that folder cannot be made. Calling it again refreshes the XDG folders and
// keeps the run's TempDir.
void InitSpecialFolders();

// Removes the private temporary folders in `parent` that runs of this user left when they were
// killed: only folders whose run is gone. InitSpecialFolders calls it before making its own.
void RemoveLeftTempFolders(const QString& parent);

}  // namespace core
