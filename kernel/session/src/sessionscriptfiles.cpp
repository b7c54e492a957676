// Where the session finds a script's files, by the script directories of the
// global settings.
#include "framework/fileio.h"
#include "framework/paths.h"
#include "framework/stringconv.h"
#include "session/session.h"

namespace ql {

namespace {

std::string Narrow(const std::u16string& text) { return TStringConv(text.c_str(), text.size()).Narrow(); }

}  // namespace

std::string TSession::BuildScriptIncludePath(std::string_view scriptPath) const {
  std::string path;
  for (const std::string& directory :
       {ExtractFileDirA(scriptPath), Narrow(globalConfig_->ScriptsPrivateDir), Narrow(globalConfig_->ScriptsPublicDir),
        Narrow(globalConfig_->ScriptsIncludeDirs)}) {
    if (directory.empty()) continue;
    path += directory;
    path += ';';
  }
  return path;
}

std::string TSession::ResolveScriptFile(std::string_view name, bool& found) const {
  found = false;
  if (IsAbsolutePathA(name)) return std::string(name);
  for (const std::string& directory :
       {Narrow(globalConfig_->ScriptsPrivateDir), Narrow(globalConfig_->ScriptsPublicDir)}) {
    if (directory.empty()) continue;
    std::string path = MakeFullPathA(directory, name);
    if (FileExistsA(path.c_str())) {
      found = true;
      return path;
    }
  }
  return std::string(name);
}

}  // namespace ql
