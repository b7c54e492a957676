#include "session/modulecatalogue.h"

#include <vector>

#include "framework/fileio.h"
#include "framework/inicache.h"
#include "framework/paths.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr DWORD kKeyListUnits = 1024;
constexpr DWORD kDescriptionUnits = 256;
constexpr std::u16string_view kDefaultExtension = u".dll";

// The module a name stands for: session files write the library's name
// ("ftp.dll"), the catalogue's keys the module's ("ftp").
std::u16string_view ModuleOf(std::u16string_view name) {
  if (name.size() > kDefaultExtension.size() &&
      ql::EqualsNoCase(name.substr(name.size() - kDefaultExtension.size()), kDefaultExtension))
    name.remove_suffix(kDefaultExtension.size());
  return name;
}

}  // namespace

void ModuleCatalogue::SetDirectory(std::u16string_view directory) { directory_ = AddTrailingSlash(directory); }

void ModuleCatalogue::Load(const std::u16string& iniFile) {
  entries_.clear();
  std::vector<char16_t> keys(kKeyListUnits, u'\0');
  if (IniReadString(section_.c_str(), nullptr, u"", keys.data(), kKeyListUnits, iniFile.c_str()) == 0) return;
  for (const char16_t* key = keys.data(); *key; key += ql::Length(key) + 1) {
    char16_t description[kDescriptionUnits] = {};
    IniReadString(section_.c_str(), key, u"", description, kDescriptionUnits, iniFile.c_str());
    if (description[0] != u'\0' && ModuleFileExists(key)) entries_.emplace_back(key, description);
  }
}

bool ModuleCatalogue::ModuleFileExists(std::u16string_view name) const {
  const std::u16string path = directory_ + AddDefaultExtension(name, kDefaultExtension);
  // The file the loader would open for the name: a ".dll" name is its ".so".
  const std::string file = ql::ResolveLibraryPath(path, nullptr);
  return FileExistsW(ql::Utf8ToUtf16(file).c_str());
}

std::u16string ModuleCatalogue::GetDescription(std::u16string_view name) const {
  for (const Entry& entry : entries_)
    if (ql::EqualsNoCase(ModuleOf(entry.first), ModuleOf(name))) return entry.second;
  return {};
}

}  // namespace ql
