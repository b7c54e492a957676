// The ADDS Viewpoint module as the emulation base serves it: names,
// switches, tables and the factory of its terminal.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::termvpa {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::termvpa
