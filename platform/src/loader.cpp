#include "platform/loader.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/errors.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace {

thread_local std::string lastLoadError;

std::string RealPathOf(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string ProgramPath() { return RealPathOf("/proc/self/exe"); }

// The file an image was loaded from; the program's own image has no name in
// the loader's list.
std::string ImagePath(const link_map* image) {
  if (!image->l_name || image->l_name[0] == '\0') return ProgramPath();
  return RealPathOf(image->l_name);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Directory of the image holding the address; the program's when none does.
std::string DirectoryOfImageAt(const void* address) {
  Dl_info info{};
  link_map* image = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&image), RTLD_DL_LINKMAP) == 0 || !image)
    return DirectoryOf(ProgramPath());
  return DirectoryOf(ImagePath(image));
}

bool EndsWithDll(const std::string& name) {
  return name.size() >= 4 && ql::EqualsNoCaseA(std::string_view(name).substr(name.size() - 4), ".dll");
}

HMODULE LoadResolved(const std::u16string& fileName, const void* callerAddress) {
  if (fileName.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string path = ql::ResolveLibraryPath(fileName, callerAddress);
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* text = dlerror();
    lastLoadError = text ? text : "";
    struct stat st {};
    SetLastError(stat(path.c_str(), &st) == 0 ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<HMODULE>(handle);
}

}  // namespace

namespace ql {

std::string ResolveLibraryPath(const std::u16string& fileName, const void* callerAddress) {
  std::string path = FileSystemPath(fileName.c_str());
  if (EndsWithDll(path)) path.replace(path.size() - 4, 4, ".so");
  // A name without extension is the library of that name.
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (nameStart < path.size() && path.find('.', nameStart) == std::string::npos) path += ".so";
  if (path.find('/') == std::string::npos) path = DirectoryOfImageAt(callerAddress) + "/" + path;
  return path;
}

HMODULE ModuleOfAddress(const void* address) {
  Dl_info info{};
  link_map* image = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&image), RTLD_DL_LINKMAP) == 0 || !image) return nullptr;
  if (!image->l_name || image->l_name[0] == '\0') return static_cast<HMODULE>(dlopen(nullptr, RTLD_LAZY));
  // The image stays loaded after dlclose: the address is live code in it.
  void* handle = dlopen(image->l_name, RTLD_NOLOAD | RTLD_LAZY);
  if (handle) dlclose(handle);
  return static_cast<HMODULE>(handle);
}

std::string LastLoadErrorText() { return lastLoadError; }

}  // namespace ql

// The caller's address must be the one in the code that called these
// functions, so they are never inlined.
__attribute__((noinline)) HMODULE LoadLibraryW(LPCWSTR fileName) {
  return LoadResolved(std::u16string(ql::View(fileName)), __builtin_return_address(0));
}

__attribute__((noinline)) HMODULE LoadLibraryA(LPCSTR fileName) {
  return LoadResolved(ql::Latin1ToUtf16(fileName ? fileName : ""), __builtin_return_address(0));
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (!module || !procName) {
    SetLastError(module ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A value below 64K is an export ordinal; exports are bound by name only.
  if (reinterpret_cast<uintptr_t>(procName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* symbol = dlsym(module, procName);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (!module || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (!buffer && size > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path;
  if (!module) {
    path = ProgramPath();
  } else {
    link_map* image = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &image) != 0 || !image) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    path = ImagePath(image);
  }
  const std::u16string wide = ql::Utf8ToUtf16(path);
  if (wide.size() >= size) {
    if (size > 0) {
      wide.copy(buffer, size - 1);
      buffer[size - 1] = u'\0';
    }
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  wide.copy(buffer, wide.size());
  buffer[wide.size()] = u'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(wide.size());
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }
