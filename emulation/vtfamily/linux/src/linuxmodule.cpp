// linux.so: the VT engine as the Linux console emulation module.
#include "vtlinux/linuxprofile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::vt::linux_console::Descriptor(); }
