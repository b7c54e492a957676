// freedom.so: the Freedom One / Freedom 100 emulation module.
#include "freedom/freedommodule.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::freedom::Descriptor(); }
