// tandem653.so: the Tandem 6530 block-mode emulation module.
#include "tandem653/tandem653module.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::tandem::Descriptor(); }
