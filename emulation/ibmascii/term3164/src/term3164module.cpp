// term3164.so: the IBM 3164 ASCII colour display station.
#include "term3164/term3164module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::term3164::Descriptor(); }
