// The strat103 build of the Stratus engine: the Stratus STRAT103 terminal,
// with the TeleVideo 950 identity as its second.
#pragma once

#include "emulbase/moduledescriptor.h"
#include "stratus/stratusprofile.h"

namespace ql::stratus::strat103 {

extern const StratusProfile kProfile;
const EmModuleDescriptor& Descriptor();

}  // namespace ql::stratus::strat103
