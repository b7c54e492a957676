// term3151.so: the IBM 3151 ASCII display station (also as an IBM 3101).
#include "term3151/term3151module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::term3151::Descriptor(); }
