// The PDF of a vehicle check protocol through the converter, as the note list makes its PDFs.
#pragma once

#include "checks/protsettings.h"

namespace consignment {
class TdmNL;
}
namespace core {
class Tdm;
}

namespace checks {

// The PDF of the protocol on which taProt stands, in its form's report; both pages of an older
// protocol. True when the chosen file was written.
bool ExportProtocolToPdf(core::Tdm& dm, consignment::TdmNL& dmNL, const TProtocolSettings& settings);

}  // namespace checks
