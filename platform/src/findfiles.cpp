#include "platform/findfiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "handles.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "text/utf16.h"
#include "text/wildcard.h"

namespace {

struct FoundEntry {
  std::u16string name;
  bool directory;
};

class DirectoryListing : public ql::HandleObject {
 public:
  static constexpr ql::HandleKind kKind = ql::HandleKind::DirectoryListing;

  explicit DirectoryListing(std::vector<FoundEntry> entries)
      : HandleObject(kKind), entries_(std::move(entries)) {}

  // Copies the next entry into *data; false after the last.
  bool Next(WIN32_FIND_DATAW* data) {
    if (next_ >= entries_.size()) return false;
    const FoundEntry& entry = entries_[next_++];
    data->dwFileAttributes = entry.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    std::copy(entry.name.begin(), entry.name.end(), data->cFileName);
    data->cFileName[entry.name.size()] = u'\0';
    return true;
  }

 private:
  std::vector<FoundEntry> entries_;
  size_t next_ = 0;
};

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::u16string_view text = ql::View(pattern);
  size_t split = text.size();
  while (split > 0 && !IsSeparator(text[split - 1])) --split;
  const std::u16string wildcard(text.substr(split));
  const std::u16string directory = split == 0 ? std::u16string(u".") : std::u16string(text.substr(0, split));
  const std::string path = ql::FileSystemPath(directory.c_str());

  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::vector<FoundEntry> entries;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view raw = entry->d_name;
    if (raw == "." || raw == "..") continue;
    std::u16string name = ql::Utf8ToUtf16(raw);
    if (name.size() >= MAX_PATH || !ql::MatchesWildcard(name, wildcard)) continue;
    struct stat st {};
    const bool directoryEntry = stat((path + "/" + std::string(raw)).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back({std::move(name), directoryEntry});
  }
  if (entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(entries.begin(), entries.end(), [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
  auto listing = std::make_shared<DirectoryListing>(std::move(entries));
  listing->Next(data);
  SetLastError(ERROR_SUCCESS);
  return ql::RegisterHandle(std::move(listing));
}

BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data) {
  if (!data) return Fail(ERROR_INVALID_PARAMETER);
  const std::shared_ptr<DirectoryListing> listing = ql::FindHandleOf<DirectoryListing>(search);
  if (!listing) return Fail(ERROR_INVALID_HANDLE);
  if (!listing->Next(data)) return Fail(ERROR_NO_MORE_FILES);
  return TRUE;
}

BOOL FindClose(HANDLE search) {
  if (!ql::FindHandleOf<DirectoryListing>(search)) return Fail(ERROR_INVALID_HANDLE);
  return CloseHandle(search);
}
