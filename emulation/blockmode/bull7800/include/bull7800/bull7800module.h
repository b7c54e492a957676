// bull7800.so: the descriptor the emulation base serves.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::bull {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::bull
