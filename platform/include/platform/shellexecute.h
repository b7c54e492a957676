// Starting programs and opening documents and URLs the way the Windows shell
// does, without a shell: a program is started with posix_spawn and an
// explicit argument vector; a document, a directory or a URL is handed to
// xdg-open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32types.h"

enum : INT {
  SW_SHOWNORMAL = 1,
};

// Result of a failed start that has no closer Win32 error number (at most 32,
// as every failure result is).
constexpr ULONG_PTR SE_ERR_NOASSOC = 31;

// A launch request and its result. The fields after hInstApp are not used
// here; the record keeps its size of 112 bytes.
struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  INT nShow;
  // Above 32 when the start succeeded; else the failure's Win32 error number
  // when it is at most 32, or SE_ERR_NOASSOC.
  HINSTANCE hInstApp;
  BYTE unused[48];
};
static_assert(sizeof(SHELLEXECUTEINFOW) == 112);
static_assert(offsetof(SHELLEXECUTEINFOW, hInstApp) == 56);

extern "C" {
// Starts lpFile with the verb "open" (a null verb means the same):
// - a URL (a scheme of two or more characters and ":") goes to xdg-open;
// - a name with a separator ("\" or "/") is a path: an executable file is
//   started with the parameters, a directory or any other existing file goes
//   to xdg-open (which cannot take parameters);
// - a bare name is a program searched in PATH and started with the
//   parameters.
// The parameters are split as a Windows program splits its command line
// (ql::SplitCommandLineArguments). The started program is not waited for.
// The window and the show state mean nothing here and are ignored; mask
// flags, a working directory and other verbs are not supported
// (ERROR_NOT_SUPPORTED). Returns FALSE with the last error set and hInstApp
// holding the failure; TRUE with hInstApp above 32 when the program started.
QL_PLATFORM_API BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
// ShellExecuteExW with these fields; returns its hInstApp.
QL_PLATFORM_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                        LPCWSTR directory, INT show);
}

namespace ql {
// Splits a command line into arguments as Windows programs do: arguments
// are separated by blanks and tabs outside double quotes; a double quote
// starts or ends a quoted part (the quotes are dropped) and inside quotes
// two double quotes give one; 2n backslashes before a double quote give n
// backslashes and the quote acts as a quote, 2n + 1 give n backslashes and a
// literal double quote; other backslashes are kept as they are.
QL_PLATFORM_API std::vector<std::u16string> SplitCommandLineArguments(std::u16string_view commandLine);
// Starts a program with an explicit argument vector, its first element the
// program (searched in PATH when it holds no "/"), without a shell, and
// does not wait for it: 0, or the errno of the failure (EINVAL for an
// empty vector).
QL_PLATFORM_API int StartProgram(const std::vector<std::string>& arguments);
// How StartProgram starts a program: with its standard input, output and
// error on /dev/null rather than the caller's.
struct ProgramStart {
  bool nullStreams = false;
};
QL_PLATFORM_API int StartProgram(const std::vector<std::string>& arguments, const ProgramStart& options);
}  // namespace ql
