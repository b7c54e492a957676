// The strat102 build of the Stratus engine: the Stratus STRAT102 terminal,
// with the TeleVideo 950 identity as its second.
#pragma once

#include "emulbase/moduledescriptor.h"
#include "stratus/stratusprofile.h"

namespace ql::stratus::strat102 {

extern const StratusProfile kProfile;
const EmModuleDescriptor& Descriptor();

}  // namespace ql::stratus::strat102
