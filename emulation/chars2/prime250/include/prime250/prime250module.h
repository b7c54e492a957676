// The PT250 module as the emulation base serves it: names, switches,
// tables and the factory of its terminal.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::prime250 {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::prime250
