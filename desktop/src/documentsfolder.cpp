/*
 * Joins a file name to the user's documents folder, or returns the bare name when the folder comes
 * back empty.
 */
#include "desktop/documentsfolder.h"

#include "platform/shellfolders.h"

namespace ql::desktop {

std::u16string DocumentsFilePath(std::u16string_view name) {
  char16_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder);
  std::u16string path(folder);
  if (path.empty()) return std::u16string(name);
  // A folder such as "/" that already ends in a slash gets no second one.
  if (path.back() != u'/') path += u'/';
  return path + std::u16string(name);
}

}  // namespace ql::desktop
