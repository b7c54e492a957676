// The P12 module's descriptor, which its plug-in serves and its tests,
// fuzz target and benchmark open sessions of.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::termp12 {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::termp12
