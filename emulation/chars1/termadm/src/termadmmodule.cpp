// termadm.so: the ADM 11 emulation module.
#include "termadm/admmodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::termadm::Descriptor(); }
