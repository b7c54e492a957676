#include "session/globalsettingsfile.h"

#include "framework/configdirs.h"
#include "framework/fileio.h"
#include "framework/paths.h"
#include "platform/shellfolders.h"

namespace ql {

namespace {

bool LiesIn(const std::u16string& path, const std::u16string& directory) {
  return !directory.empty() && path.starts_with(AddTrailingSlash(directory));
}

}  // namespace

GlobalSettingsFiles LocateGlobalSettings(const TConfigDirs& dirs) {
  const std::u16string& main = dirs.IniPath();
  if (!LiesIn(ToBackslashes(main), GetShellFolder(CSIDL_COMMON_APPDATA))) return {main, main};
  const std::u16string& userDir = dirs.Directory(TConfigDirs::kUserConfigDir);
  if (userDir.empty()) return {main, {}};
  std::u16string own = MakeFullPath(userDir, ExtractFileName(ToBackslashes(main)));
  if (!FileExistsW(own.c_str())) return {main, std::move(own)};
  return {own, own};
}

}  // namespace ql
