// The HP module's descriptor, which termhp.so serves.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::termhp {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::termhp
