// termu27.so: the Unisys T27 block-mode emulation module.
#include "termu27/t27module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::t27::Descriptor(); }
