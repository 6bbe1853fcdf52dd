// File names as the system spells them ("ADR.ini", "adr.DBF", "Lang.dbf") found in folders whose
// files carry other letter cases.
#pragma once

#include <QString>

namespace platform {

// The path whose last component is matched case-insensitively in its folder: the exact name when
// it exists, else the first entry (in name order) equal to it ignoring case, else the path as given.
QString ResolveFileCase(const QString& path);

}  // namespace platform
