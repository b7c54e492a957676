// strat105.so: the VT engine as the Stratus V105 emulation module.
#include "vtstrat105/strat105profile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::vt::strat105::Descriptor(); }
