// The user's settings of the script engine, in [Scripts] of the session's
// global settings file (the user's own file, which neither a host nor a
// session file writes), read when a task takes over its image:
//   AllowLibraryCalls=1   Declare ... Lib routines may be called
//   StringSpaceMB=n       the engine's string space in MB (1 to 65536;
//                         256 without it)
//   TrustHostScripts=1    a script the host starts runs as the user's own
//                         scripts do, not under the rules of host text
#pragma once

#include <cstdint>
#include <string>

namespace ql::basic {

struct ScriptSettings {
  bool allowLibraryCalls = false;
  uint64_t stringSpace = 0;
  bool trustHostScripts = false;

  // iniFile: the global settings file, empty for none (every setting
  // then has its default).
  static ScriptSettings Read(const std::string& iniFile);
};

// The folder a script the host started keeps its files in: the user's
// documents folder, or "Documents" in the home directory where the
// documents folder is the home directory itself (whose hidden files and
// programs are no host's business); empty when there is none.
std::string HostScriptFolder();

}  // namespace ql::basic
