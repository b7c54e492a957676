/*
 * Finds per-user and shared directories for Windows folder numbers. User folders come from an XDG
 * variable or, failing that, from HOME; the shared data folder comes from QUILLON_COMMON_DIR or
 * from where the calling module is installed. The helpers signal "not found" with an empty text,
 * which SHGetFolderPathW turns into E_FAIL.
 */
#include "platform/shellfolders.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace {

// The folder number is in the low byte; flags such as CSIDL_FLAG_CREATE lie above it.
constexpr int kFolderIdMask = 0xFF;

// "/srv//" becomes "/srv", while "/" stays as it is.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// An absolute directory from the environment, or the empty text.
std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // A relative value counts as unset, so the fallback applies.
  if (!value || value[0] != '/') return {};
  return WithoutTrailingSlashes(value);
}

// The variable's directory, else the home directory followed by `inHome`.
std::string XdgDirectory(const char* name, const char* inHome) {
  std::string directory = AbsoluteVariable(name);
  if (!directory.empty()) return directory;
  const std::string home = AbsoluteVariable("HOME");
  if (home.empty()) return {};
  // A home of "/" is dropped before joining, which gives "/.config" and not "//.config". A null
  // `inHome` means the home directory itself.
  return inHome ? (home == "/" ? "" : home) + "/" + inHome : home;
}

std::string ParentDirectory(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// The "share" directory beside the directory of the module holding the
// address.
std::string InstallationDataDirectory(const void* callerAddress) {
  std::string directory = AbsoluteVariable("QUILLON_COMMON_DIR");
  if (!directory.empty()) return directory;
  HMODULE module = ql::ModuleOfAddress(callerAddress);
  if (!module) return {};
  char16_t modulePath[4096];
  const DWORD length = GetModuleFileNameW(module, modulePath, std::size(modulePath));
  // A length that reaches the buffer's size means the path was cut off, and a cut path would name
  // the wrong directory.
  if (length == 0 || length >= std::size(modulePath)) return {};
  const std::string binDirectory = ParentDirectory(ql::Utf16ToUtf8(std::u16string_view(modulePath, length)));
  const std::string installation = ParentDirectory(binDirectory);
  return (installation == "/" ? "" : installation) + "/share";
}

}  // namespace

// The caller's address decides whose installation is meant, so the function
// is never inlined.
__attribute__((noinline)) HRESULT SHGetFolderPathW(HWND, int folder, HANDLE token, DWORD, LPWSTR path) {
  if (!path || token) return E_INVALIDARG;
  // Leaves the caller an empty text on the failures below.
  path[0] = u'\0';
  std::string directory;
  switch (folder & kFolderIdMask) {
    case CSIDL_COMMON_APPDATA:
      // Has to be taken here, as in a helper it would point back into this module.
      directory = InstallationDataDirectory(__builtin_return_address(0));
      break;
    case CSIDL_APPDATA:
      directory = XdgDirectory("XDG_CONFIG_HOME", ".config");
      break;
    case CSIDL_LOCAL_APPDATA:
      directory = XdgDirectory("XDG_STATE_HOME", ".local/state");
      break;
    case CSIDL_PERSONAL:
      directory = XdgDirectory("XDG_DOCUMENTS_DIR", nullptr);
      break;
    default:
      return E_INVALIDARG;
  }
  if (directory.empty()) return E_FAIL;
  const std::u16string wide = ql::Utf8ToUtf16(directory);
  // The caller's buffer holds MAX_PATH characters including the final zero.
  if (wide.size() >= MAX_PATH) return E_FAIL;
  if (folder & CSIDL_FLAG_CREATE) {
    const int created = SHCreateDirectoryExW(nullptr, wide.c_str(), nullptr);
    const DWORD result = static_cast<DWORD>(created);
    // A folder that is already there is what the caller wanted.
    if (result != ERROR_SUCCESS && result != ERROR_ALREADY_EXISTS) return E_FAIL;
  }
  wide.copy(path, wide.size());
  path[wide.size()] = u'\0';
  return S_OK;
}
