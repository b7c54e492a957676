// term7561.so: the ICL 7561 emulation module.
#include "term7561/term7561module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::term7561::Descriptor(); }
