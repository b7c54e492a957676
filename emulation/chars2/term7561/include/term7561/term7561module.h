// The ICL 7561 module's descriptor: what term7561.so serves through the Em*
// exports, and what tests open a session of.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::term7561 {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::term7561
