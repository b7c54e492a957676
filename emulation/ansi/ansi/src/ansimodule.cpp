// ansi.so: the ANSI console emulation module.
#include "ansi/ansimodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::ansi::Descriptor(); }
