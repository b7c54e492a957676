// termp12.so: the McDonnell Douglas P12 emulation module.
#include "termp12/termp12module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::termp12::Descriptor(); }
