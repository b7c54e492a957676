// tele955.so: the Stratus engine as the TeleVideo 955 emulation module.
#include "tele955/tele955profile.h"

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::stratus::tele955::Descriptor(); }
