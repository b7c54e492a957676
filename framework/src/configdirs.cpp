#include "framework/configdirs.h"

#include "framework/inicache.h"
#include "framework/paths.h"
#include "platform/shellfolders.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr std::u16string_view kMaker = u"Corvane";
constexpr std::u16string_view kIniFileName = u"quillon.ini";
constexpr const char16_t* kSection = u"ConfigDirs";
// Values of the section are read into a buffer of this many units.
constexpr DWORD kValueUnits = MAX_PATH;

// By directory index.
constexpr std::u16string_view kMacros[TConfigDirs::kDirectoryCount] = {
    u"%ProgramFiles%",
    u"%GlobalConfigDir%",
    u"%UserConfigDir%",
    u"%UserLocalConfigDir%",
};
constexpr std::u16string_view kDocumentsMacro = u"%Documents%";

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

// True when the path begins with the whole directory.
bool StartsWithDirectory(std::u16string_view path, std::u16string_view directory) {
  if (!path.starts_with(directory)) return false;
  return path.size() == directory.size() || IsSeparator(directory.back()) || IsSeparator(path[directory.size()]);
}

}  // namespace

TConfigDirs::TConfigDirs()
    : commonAppData_(GetShellFolder(CSIDL_COMMON_APPDATA)),
      appData_(GetShellFolder(CSIDL_APPDATA)),
      localAppData_(GetShellFolder(CSIDL_LOCAL_APPDATA)),
      documents_(GetShellFolder(CSIDL_PERSONAL)) {}

void TConfigDirs::SetProductFolder(std::u16string_view folder) {
  productFolder_ = folder;
  productPath_ = std::u16string(kMaker) + u"/" + productFolder_;
}

void TConfigDirs::Load() {
  const std::u16string productFolderPath = AddTrailingSlash(commonAppData_) + AddTrailingSlash(productPath_);
  if (iniPath_.empty())
    iniPath_ = productFolderPath + std::u16string(kIniFileName);
  else if (!IsAbsolutePath(iniPath_))
    iniPath_ = productFolderPath + iniPath_;

  // Cleared first, so that a macro of a directory not read yet stands for
  // the empty text on every load, not for the previous load's value.
  for (size_t index = kGlobalConfigDir; index < kDirectoryCount; ++index) directories_[index].clear();
  directories_[kGlobalConfigDir] = LoadDirectory(u"GlobalConfigDir", commonAppData_);
  directories_[kUserConfigDir] = LoadDirectory(u"UserConfigDir", appData_);
  directories_[kUserLocalConfigDir] = LoadDirectory(u"UserLocalConfigDir", localAppData_);
}

std::u16string TConfigDirs::LoadDirectory(const char16_t* key, const std::u16string& shellFolder) const {
  char16_t value[kValueUnits];
  const DWORD length = IniReadString(kSection, key, u"", value, kValueUnits, iniPath_.c_str());
  if (length == 0) return AddTrailingSlash(shellFolder) + productPath_;
  return Expand(std::u16string_view(value, length));
}

std::u16string TConfigDirs::Expand(std::u16string_view path) const {
  std::u16string result(path);
  if (!result.starts_with(u'%')) return result;
  for (size_t index = 0; index < kDirectoryCount; ++index)
    if (ReplaceMacro(result, kMacros[index], directories_[index])) return result;
  ReplaceMacro(result, kDocumentsMacro, documents_);
  return result;
}

std::u16string TConfigDirs::Collapse(std::u16string_view path) const {
  for (size_t index = 0; index < kDirectoryCount; ++index) {
    const std::u16string& directory = directories_[index];
    if (!directory.empty() && StartsWithDirectory(path, directory))
      return std::u16string(kMacros[index]) + std::u16string(path.substr(directory.size()));
  }
  return std::u16string(path);
}

bool TConfigDirs::ReplaceMacro(std::u16string& path, std::u16string_view macro, std::u16string_view directory) {
  if (!ql::StartsWithNoCase(path, macro)) return false;
  std::u16string_view rest = std::u16string_view(path).substr(macro.size());
  if (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
  path = AddTrailingSlash(directory) + std::u16string(rest);
  return true;
}

std::u16string GetShellFolder(int folderId) {
  char16_t path[MAX_PATH];
  if (SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return std::u16string(ql::View(path));
}

}  // namespace ql
