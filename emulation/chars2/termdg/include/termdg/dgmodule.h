// The Data General module's descriptor, which termdg.so serves.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::termdg {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::termdg
