// The tunnel restriction code as the notes print it.
#pragma once

#include <QString>

namespace consignment {

// The tables store the code with its brackets, "(D/E)"; older items may hold it bare. Brackets go
// only around a bare code, and an empty code prints empty.
QString TunnelCodeText(const QString& stored);

}  // namespace consignment
