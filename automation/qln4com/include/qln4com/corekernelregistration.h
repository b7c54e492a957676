// The COM object's keys for the user: its ProgIDs and its class under
// "CLSID", the library as its in-process server.
#pragma once

#include <string>

#include "automationcommon/registration.h"

namespace ql::qln4com {

automation::ClassRegistration CoreKernelRegistration(const std::u16string& libraryPath);

}  // namespace ql::qln4com
