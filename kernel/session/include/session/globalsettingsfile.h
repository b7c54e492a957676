// Which file a session reads its copy of the global settings from and
// writes it to. The main INI file serves both, unless it lies in the
// installation's data directory, which the kernel never writes into: the
// settings then go to a file of the same name in the user configuration
// directory, which, once written, is also the one read.
#pragma once

#include <string>

namespace ql {

class TConfigDirs;

struct GlobalSettingsFiles {
  std::u16string read;
  // Empty when there is nowhere to write.
  std::u16string write;
};

GlobalSettingsFiles LocateGlobalSettings(const TConfigDirs& dirs);

}  // namespace ql
