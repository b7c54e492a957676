// termu27.so: the T27 block-mode emulation module's descriptor.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::t27 {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::t27
