// The engine as every build starts from it: the standard tables, no
// switches on and the standard reset values. A build copies it, gives it
// its identity and changes what differs.
#pragma once

#include "vtengine/vtprofile.h"

namespace ql::vt {

VtProfile StandardProfile();

}  // namespace ql::vt
