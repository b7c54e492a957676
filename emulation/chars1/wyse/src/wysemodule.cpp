// wyse.so: the Wyse 50+, 60 and 350 emulation module.
#include "wyse/wysemodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::wyse::Descriptor(); }
