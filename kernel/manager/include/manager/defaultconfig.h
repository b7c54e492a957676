// The configuration a user starts with: the first session created for a user
// without a "default.qlc" makes the user's configuration directories and puts
// the default files into them, copied from the global configuration
// directory when the installation has them there, written from built-in
// templates when not.
#pragma once

#include <string>

namespace ql {

class TConfigDirs;

// True when the host keeps the configurations itself (hosted mode), or when
// the user configuration directory holds "default.qlc".
bool DefaultConfigExists(const TConfigDirs& dirs);

// Creates the user and user-local configuration directories and every
// default file missing from the user configuration directory, then copies
// the global directory's other configuration files that the user lacks.
// Throws QLException: the code of a directory that cannot be made
// (TE_INVALID_PATH or TE_NO_PERMISSION) with "Could not create directory
// \"<directory>\"", TE_CONFIG_CREATE with the path of a copy that fails,
// TE_FILE_CREATE_FAILED with the path of a file that cannot be created.
// Files made before a failure stay.
void CreateDefaultConfig(const TConfigDirs& dirs);

}  // namespace ql
