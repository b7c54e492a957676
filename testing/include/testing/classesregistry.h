// The user's classes in the platform's registry of the test's home, as the
// automation libraries register them under HKEY_CURRENT_USER
// "Software\Classes".
#pragma once

#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/registry.h"

namespace ql::testing {

// The text of a value of the key below the classes root (the default value
// for a null name); empty when the key has no such value, none when the
// key is not there.
inline std::optional<std::u16string> ClassesText(const std::u16string& path, const char16_t* name = nullptr) {
  HKEY key = nullptr;
  const std::u16string full = u"Software\\Classes\\" + path;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char16_t text[600] = {};
  DWORD size = sizeof text;
  const LONG read = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS ? std::optional<std::u16string>(text) : std::optional<std::u16string>(u"");
}

}  // namespace ql::testing
