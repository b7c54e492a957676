// termvt.so: the VT engine as the DEC VT series emulation module.
#include "vttermvt/termvtprofile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::vt::termvt::Descriptor(); }
