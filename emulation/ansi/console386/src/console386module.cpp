// console386.so: the Console386 console emulation module.
#include "console386/console386module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::console386::Descriptor(); }
