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

// Gives the user's settings file every section of the main INI file that
// it lacks, with its keys and values as they stand there: the catalogues
// of the installed modules, the screen fonts and whatever else the
// installation lists, which a session reads from the file it reads its
// settings from and never writes itself. Nothing when the two are one
// file, or the main file does not exist.
void CompleteGlobalSettings(const std::u16string& userFile, const std::u16string& mainFile);

}  // namespace ql
