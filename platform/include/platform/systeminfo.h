// What the system a program runs on calls itself, for version reports.
#pragma once

#include <string>

#include "platform/win32types.h"

namespace ql {

// The PRETTY_NAME of /etc/os-release (or of /usr/lib/os-release), then
// " (kernel ", the kernel release and ")", then ", 64-bit" or ", 32-bit" by
// the machine; a part that cannot be read is left out, and with neither the
// name nor the release the text is "Unknown operating system".
QL_PLATFORM_API std::u16string OperatingSystemDescription();

// The value of PRETTY_NAME in the text of an os-release file: unquoted, with
// the shell escapes of a double-quoted value undone; empty when it is not
// there.
QL_PLATFORM_API std::string OsReleasePrettyName(const std::string& osRelease);

}  // namespace ql
