// The SCO console module as the emulation base serves it: names, switches,
// tables and the factory of its terminal.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::scoconsole {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::scoconsole
