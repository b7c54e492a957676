// prt3287.so: the module's descriptor, which the Em* exports serve.
#include "prt3287/prt3287module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::ibm3270::Prt3287Descriptor(); }
