// The ADM 11 module's descriptor, which termadm.so serves.
#pragma once

#include "emulbase/moduledescriptor.h"

namespace ql::termadm {

const EmModuleDescriptor& Descriptor();

}  // namespace ql::termadm
