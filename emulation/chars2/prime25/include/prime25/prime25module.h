// The Prime25 module as the emulation base serves it: names, switches,
// tables and the factory of its terminal.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::prime25 {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::prime25
