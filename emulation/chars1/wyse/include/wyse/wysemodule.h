// The Wyse module's descriptor, which wyse.so serves.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::wyse {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::wyse
