#include "desktop/sessionfiles.h"

#include "framework/fileio.h"
#include "framework/paths.h"

namespace ql::desktop {
namespace {

constexpr char16_t kSessionExtension[] = u".qlc";

std::u16string InDirectory(std::u16string_view directory, std::u16string_view name) {
  return AddDefaultExtension(MakeFullPath(AddTrailingSlash(directory), name), kSessionExtension);
}

}  // namespace

std::optional<std::u16string> LocateSessionFile(std::u16string_view name, std::u16string_view currentDirectory,
                                                std::u16string_view userConfigDirectory) {
  if (name.empty()) return std::nullopt;
  if (IsAbsolutePath(name)) {
    const std::u16string path = AddDefaultExtension(name, kSessionExtension);
    if (FileExistsW(path.c_str())) return path;
    return std::nullopt;
  }
  if (!currentDirectory.empty()) {
    const std::u16string here = InDirectory(currentDirectory, name);
    if (FileExistsW(here.c_str())) return here;
  }
  if (!userConfigDirectory.empty() && FileExistsW(InDirectory(userConfigDirectory, name).c_str()))
    return std::u16string(name);
  return std::nullopt;
}

}  // namespace ql::desktop
