// termdg.so: the Data General emulation module.
#include "termdg/dgmodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::termdg::Descriptor(); }
