// The Freedom module's descriptor: what freedom.so serves through the Em*
// exports, and what tests open a session of.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::freedom {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::freedom
