#include "cfgrunner/currentproperty.h"

#include "platform/errors.h"
#include "platform/registry.h"

namespace ql::cfg {
namespace {

constexpr char16_t kKey[] = u"Software\\Corvane\\Quillon4\\qln4cfg";
// The most of the value that is read.
constexpr DWORD kReadBytes = 400;

std::u16string ValueName(std::u16string_view moduleType) { return std::u16string(moduleType) + u".CurrentProperty"; }

}  // namespace

std::u16string ReadCurrentProperty(std::u16string_view moduleType) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char16_t text[kReadBytes / sizeof(char16_t) + 1] = {};
  DWORD type = REG_NONE;
  DWORD size = kReadBytes;
  const LONG read =
      RegQueryValueExW(key, ValueName(moduleType).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return {};
  return std::u16string(text, std::char_traits<char16_t>::length(text));
}

void WriteCurrentProperty(std::u16string_view moduleType, std::u16string_view name) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  const std::u16string text(name);
  RegSetValueExW(key, ValueName(moduleType).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

}  // namespace ql::cfg
