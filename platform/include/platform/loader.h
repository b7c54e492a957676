// Loading shared libraries by name and binding their exports.
//
// A name ending in ".dll" (any case) loads the ".so" of the same base name,
// and so does a name without extension.
// A bare file name resolves in the directory of the library (or program)
// whose code made the call; a name with a directory loads as given.
// Libraries load with RTLD_NOW | RTLD_LOCAL.
//
// The asking image is found from the call's return address. A wrapper that
// ends in `return LoadLibraryW(name);` is compiled with optimisation into a
// jump, and the name then resolves in its own caller's directory: such
// wrappers resolve the name themselves with ql::ResolveLibraryPath.
#pragma once

#include <string>

#include "platform/win32types.h"

extern "C" {
// Failure sets the last error: ERROR_MOD_NOT_FOUND when no file is there,
// ERROR_BAD_EXE_FORMAT when the file is not a loadable library (including an
// unresolved symbol), ERROR_INVALID_PARAMETER for an empty name.
QL_PLATFORM_API HMODULE LoadLibraryW(LPCWSTR fileName);
QL_PLATFORM_API HMODULE LoadLibraryA(LPCSTR fileName);
// Binds an export by its exact name; null with ERROR_PROC_NOT_FOUND.
QL_PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
QL_PLATFORM_API BOOL FreeLibrary(HMODULE module);
// The full path of a loaded library, or of the program for a null module.
// Returns the count of units copied without the terminator; when the buffer
// is too small the text is cut, terminated, the size is returned and the last
// error is ERROR_INSUFFICIENT_BUFFER.
QL_PLATFORM_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
QL_PLATFORM_API DWORD GetCurrentProcessId();
QL_PLATFORM_API DWORD GetCurrentThreadId();
}

namespace ql {
// The module (library or program) whose image holds the given address, as
// a library finds its own handle; null when the address is in no image.
QL_PLATFORM_API HMODULE ModuleOfAddress(const void* address);
// The loader's own text for the calling thread's last failed load
// (from dlerror), empty when there was none.
QL_PLATFORM_API std::string LastLoadErrorText();
// Resolves a library name as LoadLibraryW would for a call made from code at
// callerAddress: ".dll" mapped to ".so", ".so" added to a name without
// extension, bare names put in the caller's directory. UTF-8 result.
QL_PLATFORM_API std::string ResolveLibraryPath(const std::u16string& fileName, const void* callerAddress);
}  // namespace ql
