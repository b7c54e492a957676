// The term5250 module's descriptor.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::ibm5250 {

const EmModuleDescriptor& Term5250Descriptor();

}  // namespace ql::ibm5250
