// The tele955 build of the Stratus engine: the TeleVideo 955 terminal, with
// the TeleVideo 950 identity as its second.
#pragma once

#include "emulbase/moduledescriptor.h"
#include "stratus/stratusprofile.h"

namespace ql::stratus::tele955 {

extern const StratusProfile kProfile;
const EmModuleDescriptor& Descriptor();

}  // namespace ql::stratus::tele955
