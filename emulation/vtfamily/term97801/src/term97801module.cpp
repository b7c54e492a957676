// term97801.so: the VT engine as the Siemens 97801 emulation module.
#include "vtterm97801/term97801profile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::vt::term97801::Descriptor(); }
