// The SSH key files the host's key folder holds, for the value editor that
// chooses one: the folder asked of the host once the description is read.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/linkmessages.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

constexpr size_t kKeyFolderUnits = 260;

}  // namespace

std::vector<std::u16string> ListKeyFiles(const std::u16string& folder) {
  std::vector<std::u16string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(std::filesystem::path(Utf16ToUtf8(folder)), error);
  for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
    std::error_code kind;
    if (!entries->is_regular_file(kind)) continue;
    std::u16string name = Utf8ToUtf16(entries->path().filename().string());
    if (name.empty() || name.front() == u'.') continue;
    names.push_back(std::move(name));
  }
  std::stable_sort(names.begin(), names.end());
  return names;
}

void TConfigRunner::LoadKeyFiles() {
  char16_t folder[kKeyFolderUnits] = {};
  SendLinkMessage(LR_SSH_KEYS_DIR, kKeyFolderUnits, folder);
  folder[kKeyFolderUnits - 1] = u'\0';
  if (folder[0] == u'\0') return;
  KeyFiles.Folder = folder;
  KeyFiles.Names = ListKeyFiles(KeyFiles.Folder);
}

}  // namespace ql::cfg
