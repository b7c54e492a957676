// bull7800.so: the Bull BULL7800 block-mode emulation module.
#include "bull7800/bull7800module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::bull::Descriptor(); }
