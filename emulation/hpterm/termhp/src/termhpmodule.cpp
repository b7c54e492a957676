// termhp.so: the HP 700/92 emulation module.
#include "termhp/termhpmodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::termhp::Descriptor(); }
