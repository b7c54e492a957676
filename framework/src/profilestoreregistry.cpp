// The registry side of the profile store: the profiles key, one subkey per
// profile and one subkey of that per section, each value a text or a
// number.
#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/profilestore.h"
#include "framework/textutil.h"
#include "platform/errors.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;
// Units of the longest value name the registry keeps.
constexpr size_t kLongestValueName = 16383;

HKEY CreateKey(HKEY parent, const char16_t* path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, kReadWrite, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

void CloseKey(HKEY& key) {
  if (key) RegCloseKey(key);
  key = nullptr;
}

// The value's type and bytes; false when it cannot be read.
bool QueryValue(HKEY key, const char16_t* name, DWORD& type, std::vector<BYTE>& data) {
  // Another process may grow the value between the two calls: ask again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    data.resize(size);
    const LONG status = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
    if (status == ERROR_SUCCESS) {
      data.resize(size);
      return true;
    }
    if (status != ERROR_MORE_DATA) return false;
  }
  return false;
}

// A text value's units up to its first NUL.
std::u16string TextOfBytes(const std::vector<BYTE>& data) {
  std::u16string text(data.size() / 2, u'\0');
  std::memcpy(text.data(), data.data(), text.size() * 2);
  return text.substr(0, text.find(u'\0'));
}

int32_t NumberOfBytes(const std::vector<BYTE>& data) {
  uint32_t number = 0;
  std::memcpy(&number, data.data(), sizeof number);
  return static_cast<int32_t>(number);
}

}  // namespace

void TProfileStore::CloseKeys() {
  CloseKey(sectionKey_);
  CloseKey(profileKey_);
  CloseKey(profilesKey_);
  sectionName_.clear();
}

HKEY TProfileStore::ProfilesKey() {
  if (!profilesKey_) profilesKey_ = CreateKey(HKEY_CURRENT_USER, kProfilesRoot);
  return profilesKey_;
}

HKEY TProfileStore::ProfileKey() {
  if (!profileKey_ && ProfilesKey()) profileKey_ = CreateKey(profilesKey_, fileName_.c_str());
  return profileKey_;
}

HKEY TProfileStore::SectionKey(const char16_t* section) {
  const std::u16string_view name = ql::View(section);
  if (sectionKey_ && sectionName_ == name) return sectionKey_;
  CloseKey(sectionKey_);
  if (ProfileKey()) {
    sectionKey_ = CreateKey(profileKey_, section);
    if (sectionKey_) sectionName_ = name;
  }
  return sectionKey_;
}

bool TProfileStore::QueryText(const char16_t* section, const char16_t* key, std::u16string& text) {
  HKEY sectionKey = SectionKey(section);
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  if (!sectionKey || !QueryValue(sectionKey, key, type, data)) return false;
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      text = TextOfBytes(data);
      return true;
    case REG_DWORD:
      if (data.size() != sizeof(uint32_t)) return false;
      text = ql::ToString(NumberOfBytes(data));
      return true;
    default:
      return false;
  }
}

uint32_t TProfileStore::RegistryReadString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                           char16_t* buffer, uint32_t capacity) {
  std::u16string text;
  if (QueryText(section, key, text) && text.size() < capacity) {
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<uint32_t>(text.size());
  }
  CopyTextW(buffer, defaultValue, capacity);
  return static_cast<uint32_t>(ql::Length(buffer));
}

int32_t TProfileStore::RegistrySetText(const char16_t* section, const char16_t* key, std::u16string_view text) {
  HKEY sectionKey = SectionKey(section);
  if (!sectionKey) return -1;
  const std::u16string value(text);
  const DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
  const LONG status = RegSetValueExW(sectionKey, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size);
  return status == ERROR_SUCCESS ? 0 : -1;
}

int32_t TProfileStore::RegistryDeleteValue(const char16_t* section, const char16_t* key) {
  HKEY sectionKey = SectionKey(section);
  if (!sectionKey) return -1;
  return RegDeleteValueW(sectionKey, key) == ERROR_SUCCESS ? 0 : -1;
}

void TProfileStore::RegistryReadInt(const char16_t* section, const char16_t* key, int32_t defaultValue,
                                    int32_t& result) {
  std::u16string text;
  result = QueryText(section, key, text) ? ql::ParseInt32(text) : defaultValue;
}

int32_t TProfileStore::RegistrySetNumber(const char16_t* section, const char16_t* key, int32_t value) {
  HKEY sectionKey = SectionKey(section);
  if (!sectionKey) return -1;
  const uint32_t number = static_cast<uint32_t>(value);
  const LONG status =
      RegSetValueExW(sectionKey, key, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  return status == ERROR_SUCCESS ? 0 : -1;
}

void TProfileStore::RegistryDeleteGroup(const char16_t* section) {
  CloseKey(sectionKey_);
  sectionName_.clear();
  if (ProfileKey()) RegDeleteKeyW(profileKey_, section);
}

uint32_t TProfileStore::RegistryGetKeyNames(const char16_t* section, char16_t* buffer, uint32_t capacity) {
  HKEY sectionKey = SectionKey(section);
  uint32_t used = 0;
  uint32_t total = 0;
  std::vector<char16_t> name(kLongestValueName + 1);
  for (DWORD index = 0; sectionKey; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumValueW(sectionKey, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    if (used + length + 1 > capacity - 1) break;
    std::copy_n(name.data(), length, buffer + used);
    used += length;
    buffer[used++] = 0;
    total += length;
  }
  buffer[used] = 0;
  return total;
}

uint32_t TProfileStore::GetProfileNames(char16_t* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return 0;
  HKEY profiles = ProfilesKey();
  if (!profiles) return 0;
  uint32_t used = 0;
  uint32_t total = 0;
  const std::u16string_view extension(kSessionProfileExtension);
  char16_t name[kProfileNameUnits];
  for (DWORD index = 0;; ++index) {
    DWORD length = kProfileNameUnits;
    if (RegEnumKeyExW(profiles, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    const std::u16string_view profile(name, length);
    if (profile.size() <= extension.size() ||
        !ql::EqualsNoCase(profile.substr(profile.size() - extension.size()), extension)) {
      continue;
    }
    const std::u16string_view listed = profile.substr(0, profile.size() - extension.size());
    if (used + listed.size() + 1 > capacity - 1) break;
    std::copy(listed.begin(), listed.end(), buffer + used);
    used += static_cast<uint32_t>(listed.size());
    buffer[used++] = 0;
    total += static_cast<uint32_t>(listed.size());
  }
  buffer[used] = 0;
  return total;
}

}  // namespace ql
