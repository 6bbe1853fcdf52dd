// The private per-user folder where the programs' message endpoints live.
#pragma once

#include <QString>

namespace platform {

// $XDG_RUNTIME_DIR/velmar (or, without a runtime folder, velmar-<uid> in the temp folder), created
// with mode 0700. Throws std::runtime_error naming the folder when it belongs to another user, is a
// link, or cannot be made private: endpoints there would be open to others.
QString RuntimeDir();

}  // namespace platform
