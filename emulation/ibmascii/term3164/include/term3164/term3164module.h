// The IBM 3164 module's descriptor, which term3164.so serves.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::term3164 {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::term3164
