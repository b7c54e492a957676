/*
 * Writes and removes a COM class's registry entries below the current user's Software\Classes, and
 * supplies the GUID and library path texts that such entries need. Register first deletes the
 * trees the registration owns and then writes its keys in order, while Unregister does the
 * deletion alone. Registry errors travel as Win32 codes and become an HRESULT at the end.
 */
#include "automationcommon/registration.h"

#include <cstdio>

#include "platform/errors.h"
#include "platform/loader.h"
#include "platform/registry.h"
#include "text/utf16.h"

namespace ql::automation {
namespace {

// A registry key's name has at most 255 characters; one more is for the NUL.
constexpr DWORD kNameUnits = 256;

// Closes a key when the scope ends.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  // For a single open or create call: a second one would overwrite the first handle without
  // closing it.
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::u16string UnderRoot(const std::u16string& path) { return std::u16string(kClassesRoot) + u"\\" + path; }

// A null name sets the key's default value. The size is in bytes with the NUL counted, so "ab" is
// written as 6 bytes.
LONG SetText(HKEY key, const char16_t* name, const std::u16string& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

// Deletes the key at the path below `parent` with every key below it; a
// key that is not there is no error.
LONG DeleteTree(HKEY parent, const std::u16string& path) {
  OpenKey key;
  LONG result = RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ | KEY_WRITE, key.Out());
  if (result == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (result != ERROR_SUCCESS) return result;
  for (;;) {
    char16_t name[kNameUnits];
    DWORD length = kNameUnits;
    // The index stays 0 because each pass deletes the first subkey and the next one moves up; a
    // rising index would skip keys. A failed deletion returns, so the loop cannot spin on the same
    // key.
    result = RegEnumKeyExW(key.Get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) return result;
    result = DeleteTree(key.Get(), std::u16string(name, length));
    if (result != ERROR_SUCCESS) return result;
  }
  // RegDeleteKeyW refuses a key that still has subkeys, hence the loop before it.
  result = RegDeleteKeyW(parent, path.c_str());
  return result == ERROR_FILE_NOT_FOUND ? LONG{ERROR_SUCCESS} : result;
}

LONG RemoveOwned(const ClassRegistration& registration) {
  for (const std::u16string& path : registration.owned) {
    const LONG result = DeleteTree(HKEY_CURRENT_USER, UnderRoot(path));
    if (result != ERROR_SUCCESS) return result;
  }
  return ERROR_SUCCESS;
}

// Creates the missing keys along the path, or opens the key when it is there already.
LONG WriteKey(const RegistryKey& entry) {
  OpenKey key;
  LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, UnderRoot(entry.path).c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.Out(), nullptr);
  if (result != ERROR_SUCCESS) return result;
  if (entry.text && (result = SetText(key.Get(), nullptr, *entry.text)) != ERROR_SUCCESS) return result;
  for (const RegistryValue& value : entry.named)
    if ((result = SetText(key.Get(), value.name.c_str(), value.text)) != ERROR_SUCCESS) return result;
  return ERROR_SUCCESS;
}

}  // namespace

const char16_t kClassesRoot[] = u"Software\\Classes";

std::u16string GuidText(const GUID& id) {
  // The braces, hyphens and 32 digits make 38 characters, 39 with the NUL.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2, id.Data3,
                id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                id.Data4[7]);
  return Latin1ToUtf16(text);
}

std::u16string LibraryPath(const void* address) {
  char16_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(ModuleOfAddress(address), path, MAX_PATH);
  // A length of MAX_PATH means the path was cut off; an empty string is returned then, as it is
  // when the call fails with 0.
  return std::u16string(path, length < MAX_PATH ? length : 0);
}

HRESULT Register(const ClassRegistration& registration) {
  LONG result = RemoveOwned(registration);
  // The loop does not start when the removal failed, and it ends at the first key that cannot be
  // written.
  for (auto key = registration.keys.begin(); result == ERROR_SUCCESS && key != registration.keys.end(); ++key)
    result = WriteKey(*key);
  return HRESULT_FROM_WIN32(static_cast<DWORD>(result));
}

HRESULT Unregister(const ClassRegistration& registration) {
  return HRESULT_FROM_WIN32(static_cast<DWORD>(RemoveOwned(registration)));
}

}  // namespace ql::automation
