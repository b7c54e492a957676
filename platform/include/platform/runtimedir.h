// The user's runtime directory: sockets, locks and other files that live only
// while the user's processes run.
#pragma once

#include <string>

#include "platform/win32types.h"

namespace ql {

// $XDG_RUNTIME_DIR when it is set to an absolute path, else
// /tmp/quillon-<uid> (created with mode 0700 when missing). The directory is
// accepted only when it is a real directory (not a symbolic link) owned by
// the user with no access for group or others; otherwise false with
// ERROR_ACCESS_DENIED; ERROR_PATH_NOT_FOUND when $XDG_RUNTIME_DIR is missing,
// and the error of the creation when /tmp/quillon-<uid> cannot be made. No
// trailing "/".
QL_PLATFORM_API bool RuntimeDirectory(std::string* path);

}  // namespace ql
