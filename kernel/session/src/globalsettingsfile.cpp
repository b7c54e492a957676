#include "session/globalsettingsfile.h"

#include <algorithm>
#include <vector>

#include "framework/configdirs.h"
#include "framework/fileio.h"
#include "framework/inicache.h"
#include "framework/paths.h"
#include "platform/shellfolders.h"
#include "text/utf16.h"

namespace ql {

namespace {

bool LiesIn(const std::u16string& path, const std::u16string& directory) {
  return !directory.empty() && path.starts_with(AddTrailingSlash(directory));
}

// The names a double-NUL list holds.
std::vector<std::u16string> Names(const std::u16string& list) {
  std::vector<std::u16string> names;
  for (size_t at = 0; at < list.size() && list[at] != u'\0';) {
    const size_t end = std::min(list.find(u'\0', at), list.size());
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// What IniReadString answers (a value, or a double-NUL list for a null
// section or key), in a buffer that grows until the answer fits.
std::u16string ReadWhole(const char16_t* section, const char16_t* key, const std::u16string& file) {
  for (DWORD units = 1024;; units *= 2) {
    std::u16string buffer(units, u'\0');
    const DWORD length = IniReadString(section, key, u"", buffer.data(), units, file.c_str());
    // A list that fills the buffer, or a value cut to size - 1, may go on.
    if (length + 2 < units) return buffer.substr(0, (section && key) ? length : length + 1);
  }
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

void CompleteGlobalSettings(const std::u16string& userFile, const std::u16string& mainFile) {
  if (userFile.empty() || userFile == mainFile || !FileExistsW(mainFile.c_str())) return;
  const std::vector<std::u16string> present =
      FileExistsW(userFile.c_str()) ? Names(ReadWhole(nullptr, nullptr, userFile)) : std::vector<std::u16string>{};
  for (const std::u16string& section : Names(ReadWhole(nullptr, nullptr, mainFile))) {
    const bool there = std::any_of(present.begin(), present.end(),
                                   [&](const std::u16string& name) { return EqualsNoCase(name, section); });
    if (there) continue;
    // The section as a double-NUL list of key=value entries.
    std::u16string entries;
    for (const std::u16string& key : Names(ReadWhole(section.c_str(), nullptr, mainFile))) {
      entries += key + u"=" + ReadWhole(section.c_str(), key.c_str(), mainFile);
      entries += u'\0';
    }
    entries += u'\0';
    IniWriteSection(section.c_str(), entries.c_str(), userFile.c_str());
  }
}

}  // namespace ql
