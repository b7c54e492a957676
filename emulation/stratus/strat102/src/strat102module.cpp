// strat102.so: the Stratus engine as the Stratus STRAT102 emulation module.
#include "strat102/strat102profile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::stratus::strat102::Descriptor(); }
