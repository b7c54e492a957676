// The control's registration for the user: its ProgIDs and its class's key,
// with the control library's full path.
#pragma once

#include <string>

#include "automationcommon/registration.h"

namespace ql::qln4ax {

automation::ClassRegistration ControlRegistration(const std::u16string& libraryPath);

}  // namespace ql::qln4ax
