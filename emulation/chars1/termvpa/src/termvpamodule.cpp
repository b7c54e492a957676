// termvpa.so: the ADDS Viewpoint emulation module.
#include "termvpa/addsmodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::termvpa::Descriptor(); }
