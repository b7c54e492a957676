// The term3270 module: its descriptor and the engine profile of the
// display.
#pragma once

#include "emulbase/moduledescriptor.h"
#include "ibm3270/engineprofile.h"

namespace ql::ibm3270 {

const EngineProfile& DisplayEngineProfile();
const EmModuleDescriptor& Term3270Descriptor();

}  // namespace ql::ibm3270
