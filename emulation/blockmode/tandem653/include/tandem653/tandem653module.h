// The Tandem 6530 module as the emulation base serves it: names, switches,
// tables and the factory of its terminal.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::tandem {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::tandem
