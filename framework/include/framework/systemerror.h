// The readable text of a system error number.
#pragma once

#include <string>

#include "platform/win32types.h"

namespace ql {

// The system's one-line text for a Win32 or WinSock error number, at most
// 199 characters; the empty text when the system has none for it.
std::u16string FormatSystemError(DWORD error);

}  // namespace ql
