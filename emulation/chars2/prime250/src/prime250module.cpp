// prime250.so: the Prime PT250 emulation module.
#include "prime250/prime250module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::prime250::Descriptor(); }
