// The tiny emulation as the module of the library or program it is built
// into.
#include "tiny/tinyemulation.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::tiny::Descriptor(); }
