// wang2110.so: the VT engine as the Wang 2110 emulation module.
#include "vtwang2110/wang2110profile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::vt::wang2110::Descriptor(); }
