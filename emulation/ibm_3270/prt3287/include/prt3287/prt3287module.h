// The prt3287 module: its descriptor and the engine profile of the
// printer.
#pragma once

#include "emulbase/moduledescriptor.h"
#include "ibm3270/engineprofile.h"

namespace ql::ibm3270 {

const EngineProfile& PrinterEngineProfile();
const EmModuleDescriptor& Prt3287Descriptor();

}  // namespace ql::ibm3270
