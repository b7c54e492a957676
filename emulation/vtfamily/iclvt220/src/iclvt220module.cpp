// iclvt220.so: the VT engine as the ICL VT220 Plus emulation module.
#include "vticlvt220/iclvt220profile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::vt::iclvt220::Descriptor(); }
