// term5250.so: the module's descriptor, which the Em* exports serve.
#include "term5250/term5250module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::ibm5250::Term5250Descriptor(); }
