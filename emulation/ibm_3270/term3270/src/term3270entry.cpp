// term3270.so: the module's descriptor, which the Em* exports serve.
#include "term3270/term3270module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::ibm3270::Term3270Descriptor(); }
