// prime25.so: the Prime Prime25 emulation module.
#include "prime25/prime25module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::prime25::Descriptor(); }
