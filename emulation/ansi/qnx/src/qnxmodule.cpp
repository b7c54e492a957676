// qnx.so: the QNX console emulation module.
#include "qnx/qnxmodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::qnx::Descriptor(); }
