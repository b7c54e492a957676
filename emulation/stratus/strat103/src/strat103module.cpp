// strat103.so: the Stratus engine as the Stratus STRAT103 emulation module.
#include "strat103/strat103profile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::stratus::strat103::Descriptor(); }
