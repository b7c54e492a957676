#include "ftwindow/localpaths.h"

#include "text/utf16.h"

namespace ql::xfer {

namespace {

std::u16string_view WithoutTrailingSlash(std::u16string_view folder) {
  while (folder.size() > 1 && folder.back() == u'/') folder.remove_suffix(1);
  return folder;
}

bool IsPlainName(std::u16string_view name) {
  return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\") == std::u16string_view::npos;
}

}  // namespace

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty()) return name;
  if (folder.back() == u'/') return folder + name;
  return folder + u"/" + name;
}

std::u16string LocalPathForTypedName(const TransferFolders& folders, const std::u16string& name) {
  const size_t slash = name.rfind(u'/');
  if (slash != std::u16string::npos) {
    const std::u16string_view folder(name.data(), slash);
    const std::u16string file = name.substr(slash + 1);
    if (!folders.alias.empty() && !folders.transferDir.empty() &&
        ql::EqualsNoCase(WithoutTrailingSlash(folder), WithoutTrailingSlash(folders.alias)))
      return JoinPath(folders.transferDir, file);
    if (name.front() == u'/') return name;
  }
  return JoinPath(folders.picker, name);
}

std::optional<std::u16string> LocalPathForRemoteName(const std::u16string& picker, const std::u16string& name,
                                                     bool lastComponent) {
  std::u16string_view file = name;
  if (lastComponent) {
    const size_t slash = file.find_last_of(u"/\\");
    if (slash != std::u16string_view::npos) file.remove_prefix(slash + 1);
  }
  if (!IsPlainName(file)) return std::nullopt;
  return JoinPath(picker, std::u16string(file));
}

}  // namespace ql::xfer
