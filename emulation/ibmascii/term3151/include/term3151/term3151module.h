// The IBM 3151 module's descriptor, which term3151.so serves.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::term3151 {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::term3151
