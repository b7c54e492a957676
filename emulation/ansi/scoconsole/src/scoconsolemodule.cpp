// scoconsole.so: the SCO ANSI console emulation module.
#include "scoconsole/scoconsolemodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::scoconsole::Descriptor(); }
